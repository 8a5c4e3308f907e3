#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""Checks that every source, script and build file that git tracks says its licence and its
copyright holder in a comment at its top (after a shebang, an XML declaration or a doctype):

    SPDX-License-Identifier: MIT
    SPDX-FileCopyrightText: The Entiform developers

Usage: spdx_headers.py SOURCE_DIR. Exits 0 when all have them, 1 naming those that do not,
77 (skipped) in a tree without git. Data (texts, pictures, fuzz seeds, tables), documents and
files whose format has no comments or a licence of its own are not sources; the generated
table of named references gets the lines from its generator."""

import os
import re
import subprocess
import sys

LICENCE = "SPDX-License-Identifier: MIT"
HOLDER = "SPDX-FileCopyrightText: The Entiform developers"

# Comment styles: the text before and after each line of the header.
SLASHES = ("// ", "")
HASH = ("# ", "")
MARKUP = ("<!-- ", " -->")
ROFF = ('.\\" ', "")

# By the end of the file's name, first match wins.
BY_SUFFIX = [
    (".metainfo.xml.in", None),  # its own licence: <metadata_license>
    ("copyright.in", None),  # the machine-readable copyright format has no comments
    (".h.in", SLASHES),
    (".cpp.in", SLASHES),
    (".1.in", ROFF),
    (".conf.in", HASH),
    (".cpp", SLASHES),
    (".h", SLASHES),
    (".js", SLASHES),
    (".py", HASH),
    (".sh", HASH),
    (".cmake", HASH),
    ("CMakeLists.txt", HASH),
    (".supp", HASH),
    (".html", MARKUP),
    (".qrc", MARKUP),
]
# By the whole path: scripts and build files without a telling suffix.
BY_PATH = {
    "debian/rules": HASH,
    "debian/tests/control": HASH,
    "debian/watch": HASH,
}
BY_FOLDER = {
    "packaging/completions/": HASH,
    "debian/tests/": HASH,
}


def comment_style(path, first_line):
    for suffix, style in BY_SUFFIX:
        if path.endswith(suffix):
            return style
    if path in BY_PATH:
        return BY_PATH[path]
    for folder, style in BY_FOLDER.items():
        if path.startswith(folder):
            return style
    # Any other script, known by its shebang.
    if first_line.startswith("#!"):
        return HASH
    return None


def header_lines(style):
    before, after = style
    return [before + LICENCE + after, before + HOLDER + after]


def preamble_length(lines):
    """Lines that must stay first: a shebang, an XML declaration or a doctype."""
    if lines and re.match(r"#!|<\?xml|<!DOCTYPE", lines[0], re.IGNORECASE):
        return 1
    return 0


def has_header(lines, style):
    start = preamble_length(lines)
    head = [line.rstrip("\r\n") for line in lines[start : start + 8]]
    wanted = header_lines(style)
    return all(line in head for line in wanted)


def tracked_files(source_dir):
    result = subprocess.run(
        ["git", "-C", source_dir, "ls-files", "-z"], capture_output=True, check=False
    )
    if result.returncode != 0:
        return None
    return [name for name in result.stdout.decode("utf-8").split("\0") if name]


def read_lines(path):
    with open(path, encoding="utf-8", errors="replace", newline="") as text:
        return text.readlines()


def files_without_header(source_dir):
    """(path, style) of each tracked source without the lines; None without git."""
    files = tracked_files(source_dir)
    if files is None:
        return None
    missing = []
    for name in files:
        path = os.path.join(source_dir, name)
        if os.path.islink(path) or not os.path.isfile(path):
            continue
        lines = read_lines(path)
        style = comment_style(name, lines[0] if lines else "")
        if style and not has_header(lines, style):
            missing.append((name, style))
    return missing


def main():
    source_dir = sys.argv[1] if len(sys.argv) > 1 else "."
    missing = files_without_header(source_dir)
    if missing is None:
        print("not a git checkout: skipped")
        return 77
    for name, _ in missing:
        print("%s: no SPDX-License-Identifier and SPDX-FileCopyrightText lines at its top" % name)
    if missing:
        return 1
    print("every source says its licence")
    return 0


if __name__ == "__main__":
    sys.exit(main())
