# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""What people use today: one regular expression over the whole HTML of each page (scripts,
styles and comments too), each address replaced by decimal references, the page written back.
Single-threaded.

Usage: python3 regex_rewrite.py FOLDER...
"""
import os
import re
import sys

ADDRESS = re.compile(r"[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}")


def encode(match):
    return "".join("&#%d;" % ord(c) for c in match.group(0))


def main():
    count = 0
    for root in sys.argv[1:]:
        for folder, _, names in os.walk(root):
            for name in names:
                if not name.endswith((".html", ".htm")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="surrogateescape") as f:
                    text = f.read()
                rewritten = ADDRESS.sub(encode, text)
                if rewritten != text:
                    with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
                        f.write(rewritten)
                count += 1
    print("%d files" % count)


if __name__ == "__main__":
    main()
