#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""The naming rule over the tracked C++ sources: .clang-tidy is what tools/design-names.txt
makes, and clang-tidy's readability-identifier-naming finds nothing in any source the build
compiles. Exit 77 when clang-tidy, the compile database or git is missing.

usage: naming_check.py SOURCE_DIR BUILD_DIR [JOBS]   (JOBS: clang-tidy processes, at most 4 by
default)"""

import concurrent.futures
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

FOLDERS = ("src", "tests", "bench", "fuzz")


def tracked_sources(root):
    listed = subprocess.run(["git", "-C", str(root), "ls-files", "-z", "--", "*.cpp"],
                            capture_output=True, check=True).stdout.decode()
    return {str((root / name).resolve()) for name in listed.split("\0")
            if name and name.split("/", 1)[0] in FOLDERS}


def compile_database(build, folder):
    """The build's database, with the C++ standard spelled as clang-tidy 14 knows it."""
    entries = json.loads((build / "compile_commands.json").read_text(encoding="utf-8"))
    for entry in entries:
        for key in ("command", "arguments"):
            if key in entry:
                if isinstance(entry[key], str):
                    entry[key] = entry[key].replace("-std=c++23", "-std=c++2b")
                else:
                    entry[key] = [a.replace("-std=c++23", "-std=c++2b") for a in entry[key]]
    (folder / "compile_commands.json").write_text(json.dumps(entries), encoding="utf-8")
    return {str(pathlib.Path(e["directory"], e["file"]).resolve()) for e in entries}


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    build = pathlib.Path(sys.argv[2]).resolve()
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else min(4, os.cpu_count() or 1)

    tidy = shutil.which("clang-tidy-14")
    if tidy is None:
        print("no clang-tidy-14")
        return 77
    if not (build / "compile_commands.json").exists():
        print(f"no {build}/compile_commands.json")
        return 77
    try:
        sources = tracked_sources(root)
    except (OSError, subprocess.CalledProcessError):
        print("not a git tree")
        return 77

    made = subprocess.run([sys.executable, str(root / "tools" / "make-clang-tidy.py"), "--check"])
    if made.returncode != 0:
        return 1

    with tempfile.TemporaryDirectory() as folder:
        compiled = compile_database(build, pathlib.Path(folder))
        files = sorted(sources & compiled)
        # Our own headers only: an extended regular expression, the root spelled literally.
        root_pattern = re.sub(r"([.\[\](){}*+?|^$\\])", r"\\\1", str(root))
        header_filter = "^" + root_pattern + "/(" + "|".join(FOLDERS) + ")/"

        def run(path):
            result = subprocess.run([tidy, "-p", folder, "--quiet", "--warnings-as-errors=*",
                                     "--header-filter=" + header_filter, path],
                                    capture_output=True, text=True)
            return path, result.returncode, result.stdout

        failed = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            for path, code, output in pool.map(run, files):
                if code != 0:
                    failed.append(path)
                    print(output, end="")
    print(f"{len(files)} sources, {len(failed)} with names off the rule")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
