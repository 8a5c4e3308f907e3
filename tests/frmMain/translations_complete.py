#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""Checks that the window's English translation is complete: lupdate, run over the sources into a
copy of translations/entiform_en.ts, finds no new text, none unfinished and none vanished, and
each English text keeps the place markers (%1, %n) and the access key (&) of its Japanese source.

Usage: translations_complete.py SOURCE_DIR LUPDATE. Exits 0 when complete, 1 naming each entry
to mend."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

TS = os.path.join("translations", "entiform_en.ts")
MARKERS = re.compile(r"%(?:n|L?[1-9][0-9]?)")
ACCESS_KEY = re.compile(r"&(?!&)\w")


def marks(text):
    """The place markers and whether an access key is marked."""
    return sorted(set(MARKERS.findall(text))), bool(ACCESS_KEY.search(text))


def entries(path):
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            forms = [f.text or "" for f in translation.findall("numerusform")]
            yield name, message.findtext("source"), translation.get("type"), forms or [
                translation.text or ""
            ]


def main():
    source_dir, lupdate = sys.argv[1], sys.argv[2]
    original = {(c, s): forms for c, s, _, forms in entries(os.path.join(source_dir, TS))}
    with tempfile.TemporaryDirectory() as folder:
        updated = os.path.join(folder, "entiform_en.ts")
        shutil.copyfile(os.path.join(source_dir, TS), updated)
        run = subprocess.run(
            [lupdate, "-locations", "none", "-silent", os.path.join(source_dir, "src"), "-ts", updated],
            capture_output=True,
            text=True,
        )
        if run.returncode != 0:
            print(f"lupdate failed:\n{run.stdout}{run.stderr}")
            return 1
        found = list(entries(updated))

    new, unfinished, vanished, markers = [], [], [], []
    for context, source, kind, forms in found:
        where = f"  [{context}] {source!r}"
        if kind in ("vanished", "obsolete"):
            vanished.append(where)
        elif kind == "unfinished":
            (unfinished if (context, source) in original else new).append(where)
        elif any(marks(f) != marks(source) for f in forms):
            markers.append(f"{where} -> {forms!r}")

    problems = [
        ("New texts in the sources, not in " + TS + " yet: add each with its English", new),
        ("Unfinished in " + TS + ": give each its English and drop type=\"unfinished\"", unfinished),
        ("Vanished from the sources: remove each from " + TS, vanished),
        ("English texts whose place markers (%1, %n) or access key (&) differ from the source's", markers),
    ]
    failed = False
    for title, items in problems:
        if items:
            failed = True
            print(f"{title}:")
            print("\n".join(items))
    if failed:
        print(f"(lupdate -locations none src -ts {TS} brings the file up to date; then translate.)")
        return 1
    print(f"{TS}: {len(found)} texts, all translated")
    return 0


if __name__ == "__main__":
    sys.exit(main())
