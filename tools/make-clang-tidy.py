#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""Writes .clang-tidy from tools/design-names.txt: the naming rule, with the design's names let
through. With --check, writes nothing and fails when the committed file differs."""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
NAMES = ROOT / "tools" / "design-names.txt"
OUTPUT = ROOT / ".clang-tidy"

# The rule: kind of declaration, its case and its prefix.
RULES = [
    ("Class", "CamelCase", ""),
    ("Struct", "CamelCase", ""),
    ("Enum", "CamelCase", ""),
    ("Function", "camelBack", ""),
    ("Method", "camelBack", ""),
    ("Variable", "camelBack", ""),
    ("Parameter", "camelBack", ""),
    ("PublicMember", "camelBack", ""),
    ("ProtectedMember", "camelBack", "m_"),
    ("PrivateMember", "camelBack", "m_"),
    ("GlobalConstant", "CamelCase", "k"),
    ("GlobalConstantPointer", "CamelCase", "k"),
    ("ClassConstant", "CamelCase", "k"),
]

# Which kinds of declaration each section of the list names.
SECTIONS = {
    "class": ["Class", "Struct"],
    "procedure": ["Function", "Method"],
    "member": ["PublicMember", "ProtectedMember", "PrivateMember"],
    "parameter": ["Parameter"],
    "variable": ["Variable"],
    "constant": ["GlobalConstant", "GlobalConstantPointer", "ClassConstant"],
}


def read_names(path):
    names = {section: [] for section in SECTIONS}
    section = None
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1]
            if section not in SECTIONS:
                sys.exit(f"{path}:{number}: unknown section [{section}]")
            continue
        if section is None:
            sys.exit(f"{path}:{number}: name before the first section")
        names[section].append(line)
    return names


def render(names):
    ignored = {}
    for section, kinds in SECTIONS.items():
        if names[section]:
            for kind in kinds:
                ignored[kind] = "^(" + "|".join(names[section]) + ")$"
    out = [
        "# SPDX-License-Identifier: MIT",
        "# SPDX-FileCopyrightText: The Entiform developers",
        "# Made by tools/make-clang-tidy.py from tools/design-names.txt: edit those, not this.",
        "Checks: '-*,readability-identifier-naming'",
        "WarningsAsErrors: '*'",
        "CheckOptions:",
    ]
    for kind, case, prefix in RULES:
        out.append(f"  - {{ key: readability-identifier-naming.{kind}Case, value: {case} }}")
        if prefix:
            out.append(f"  - {{ key: readability-identifier-naming.{kind}Prefix, value: {prefix} }}")
        if kind in ignored:
            out.append(f"  - key: readability-identifier-naming.{kind}IgnoredRegexp")
            out.append(f"    value: '{ignored[kind]}'")
    return "\n".join(out) + "\n"


def main():
    text = render(read_names(NAMES))
    if sys.argv[1:] == ["--check"]:
        if not OUTPUT.exists() or OUTPUT.read_text(encoding="utf-8") != text:
            print(f"{OUTPUT} is not what {NAMES} makes: run tools/make-clang-tidy.py")
            return 1
        return 0
    OUTPUT.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
