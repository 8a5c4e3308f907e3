#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
# Peak memory of entiform-protect on one page of 1, 16 and 64 MiB, beside gumbo's own parse of
# the same page (entiform_gumbo_parse): one text node and one attribute value, with an address
# every 27 bytes (dense) or every KiB (sparse), and many paragraphs. Prints the peak RSS of
# each and the ratio to gumbo's.
# Usage: bench/protect/memory.sh [BUILD_DIR]   (default: build/bench, configured if needed)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/bench}
# shellcheck source=build-tools.sh
. "$here/build-tools.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import os
import sys

work = sys.argv[1]
dense = "word a@b.co more text here "
sparse = "plain words of a long text node " * 32 + "a@b.co "
paragraph = "<p>word a@b.co more text here</p>\n"
for mib in (1, 16, 64):
    size = mib << 20
    def fill(unit):
        return (unit * (size // len(unit) + 1))[:size]
    pages = {
        "text-dense": "<p>" + fill(dense) + "</p>",
        "text-sparse": "<p>" + fill(sparse) + "</p>",
        "attribute-dense": '<p title="' + fill(dense) + '">x</p>',
        "attribute-sparse": '<p title="' + fill(sparse) + '">x</p>',
        "paragraphs": fill(paragraph),
    }
    for name, page in pages.items():
        folder = os.path.join(work, "%s-%d" % (name, mib))
        os.makedirs(folder)
        with open(os.path.join(folder, "page.html"), "w") as f:
            f.write(page)
PY

peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
printf '%-22s %12s %12s %7s\n' page gumbo-KiB protect-KiB ratio
for mib in 1 16 64; do
    for name in text-dense text-sparse attribute-dense attribute-sparse paragraphs; do
        folder=$work/$name-$mib
        g=$(peak "$gumbo" "$folder")
        p=$(peak "$protect" "$folder/page.html")
        printf '%-22s %12s %12s %7s\n' "$name-$mib" "$g" "$p" "$(awk -v p="$p" -v g="$g" 'BEGIN { printf "%.2f", p / g }')"
    done
done
