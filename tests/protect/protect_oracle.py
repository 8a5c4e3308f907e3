# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""What entiform-protect must keep: the page an independent HTML5 parser (html5lib) builds.

Run with Debian's /usr/bin/python3 (python3-html5lib). Shared by the hand-made cases and the
corpus test.
"""
import html
import re
import subprocess

import html5lib

_WALKER = html5lib.getTreeWalker("etree")


def tree_tokens(page: bytes, scripting: bool):
    """The page as html5lib's tree walker gives it: every node with its decoded text and
    attribute values, so that two pages compare equal when they mean the same."""
    parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree"))
    tree = parser.parse(page, scripting=scripting, transport_encoding="utf-8")
    tokens = []
    for token in _WALKER(tree):
        token = dict(token)
        if "data" in token and isinstance(token["data"], dict):
            token["data"] = sorted(token["data"].items(), key=repr)
        tokens.append(token)
    return tokens


def first_difference(original: bytes, protected: bytes):
    """None when both pages give the same document (with scripts off, and on when the page
    has a noscript), else a short description of the first difference."""
    modes = [False, True] if b"noscript" in original.lower() else [False]
    for scripting in modes:
        a = tree_tokens(original, scripting)
        b = tree_tokens(protected, scripting)
        if a == b:
            continue
        for i, (x, y) in enumerate(zip(a, b)):
            if x != y:
                return "scripting=%s token %d: %r != %r" % (scripting, i, x, y)
        return "scripting=%s: %d tokens != %d" % (scripting, len(a), len(b))
    return None


def run(command, args, stdin=None):
    return subprocess.run([command] + args, input=stdin, capture_output=True, check=False)


_FINDING = re.compile(rb"^(.*):(\d+):(\d+): (.*?)( \((in .*|beside .*)\))?$")


def parse_check(output: bytes):
    """The lines of --check as (line, column, address, note or None)."""
    findings = []
    for line in output.splitlines():
        match = _FINDING.match(line)
        if not match:
            raise ValueError("not a --check line: %r" % line)
        note = match.group(6).decode() if match.group(6) else None
        findings.append((int(match.group(2)), int(match.group(3)), match.group(4).decode(), note))
    return findings


def source_lines(page: bytes):
    text = page.decode("utf-8")
    if text.startswith("\ufeff"):
        text = text[1:]
    return re.split(r"\r\n|\r|\n", text)


def position_error(page: bytes, finding):
    """None when the address of a --check line starts at its line and column, read as HTML
    reads text (a reference there stands for its first character)."""
    line, column, address, note = finding
    lines = source_lines(page)
    if line < 1 or line > len(lines) or column < 1:
        return "position %d:%d outside the page" % (line, column)
    rest = lines[line - 1][column - 1 :]
    # As text, or as an attribute value (where "&not" before a letter stays as written), with
    # any tags the parser dropped from the text left out.
    readings = [rest, html.unescape(re.sub(r"<[^>]*>", "", rest)[: 12 * len(address) + 16])]
    if not any(reading.startswith(address) for reading in readings[: 1 if note else 2]):
        return "%d:%d holds %r, not %r" % (line, column, rest[:40], address)
    return None
