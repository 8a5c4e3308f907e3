#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""Checks the compiled table of named references, as DUMP prints it, against Python's own copy
of HTML's table (html.entities.html5), entry by entry: every name, the legacy names without ";"
included, with its value, none more, in byte order of the names.

Usage: check_named_references.py DUMP"""

import html.entities
import subprocess
import sys


def main():
    dump = subprocess.run([sys.argv[1]], stdout=subprocess.PIPE, check=True).stdout
    table = {}
    faults = []
    previous = None
    for line in dump.decode("ascii").splitlines():
        name, value = line.split("\t")
        if previous is not None and name.encode() <= previous.encode():
            faults.append("%r comes after %r" % (name, previous))
        previous = name
        table[name] = bytes.fromhex(value).decode("utf-8")
    expected = html.entities.html5
    for name in sorted(set(expected) | set(table)):
        if name not in table:
            faults.append("%r is missing" % name)
        elif name not in expected:
            faults.append("%r is not a name of HTML" % name)
        elif table[name] != expected[name]:
            faults.append("%r stands for %r, not %r" % (name, table[name], expected[name]))
    for fault in faults:
        print(fault)
    print("%d names checked, %d faults" % (len(expected), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
