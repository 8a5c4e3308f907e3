#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
# entiform-protect -i over a generated site of 10,000 pages (small, medium and large ones, see
# make_site.py) and over the HTML documentation of python3.11-doc, with -j 1 and with every
# core, beside gumbo's own parse of the same files (entiform_gumbo_parse: the floor, with the
# same -j) and a single-threaded Python regular-expression rewrite. Each run on a fresh copy,
# the best of three; pages/s, MB/s, peak RSS, and the time as a ratio to gumbo's.
# Usage: bench/protect/compare.sh [BUILD_DIR]   (default: build/bench, configured if needed)
# ENTIFORM_BENCH_PAGES (10000), ENTIFORM_BENCH_JOBS (the cores) and ENTIFORM_BENCH_CORPUS change
# the site's size, "every core" and the real corpus.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/bench}
pages=${ENTIFORM_BENCH_PAGES:-10000}
corpus=${ENTIFORM_BENCH_CORPUS:-/usr/share/doc/python3.11/html}
cores=${ENTIFORM_BENCH_JOBS:-$(nproc)}

# shellcheck source=build-tools.sh
. "$here/build-tools.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/make_site.py" "$work/site" "$pages"
sets=("$work/site/small" "$work/site/medium" "$work/site/large" "$work/site")
if [[ -d $corpus ]]; then
    mkdir -p "$work/corpus"
    (cd "$corpus" && find . -name '*.html' -exec cp --parents {} "$work/corpus" \;)
    sets+=("$work/corpus")
fi

# The best of three runs of a command on a fresh copy of a set: "seconds peak-KiB".
measure() {
    local set=$1; shift
    local best="" line
    for _ in 1 2 3; do
        rm -rf "$work/run" && cp -a "$set" "$work/run"
        /usr/bin/time -o "$work/time" -f '%e %M' "$@" "$work/run" >/dev/null 2>&1 || true
        line=$(tail -1 "$work/time")
        if [[ -z $best ]] || awk -v a="${line% *}" -v b="${best% *}" 'BEGIN { exit !(a < b) }'; then
            best=$line
        fi
    done
    echo "$best"
}

printf '%-14s %-26s %8s %9s %8s %9s %9s\n' set command files pages/s MB/s 'peak MiB' 'x gumbo'
for set in "${sets[@]}"; do
    name=${set#"$work/"}
    files=$(find "$set" -name '*.html' | wc -l)
    bytes=$(find "$set" -name '*.html' -printf '%s\n' | awk '{ s += $1 } END { print s }')
    declare -A floor=()
    for jobs in 1 "$cores"; do
        for tool in gumbo protect; do
            if [[ $tool == gumbo ]]; then
                result=$(measure "$set" "$gumbo" -j "$jobs")
            else
                result=$(measure "$set" "$protect" -i -q -j "$jobs")
            fi
            seconds=${result% *}
            [[ $tool == gumbo ]] && floor[$jobs]=$seconds
            awk -v n="$name" -v t="$tool -j $jobs" -v f="$files" -v b="$bytes" -v s="$seconds" \
                -v k="${result#* }" -v g="${floor[$jobs]}" 'BEGIN {
                if (s < 0.005) s = 0.005
                printf "%-14s %-26s %8d %9.0f %8.1f %9.1f %9.2f\n", n, t, f, f / s, b / s / 1e6, k / 1024, s / g }'
        done
    done
    # The same work without writing a file: what the page costs beside its parse.
    result=$(measure "$set" "$protect" --check -j 1)
    awk -v n="$name" -v f="$files" -v b="$bytes" -v s="${result% *}" -v k="${result#* }" \
        -v g="${floor[1]}" 'BEGIN {
        if (s < 0.005) s = 0.005
        printf "%-14s %-26s %8d %9.0f %8.1f %9.1f %9.2f\n", n, "protect --check -j 1", f, f / s, b / s / 1e6, k / 1024, s / g }'
    result=$(measure "$set" python3 "$here/regex_rewrite.py")
    awk -v n="$name" -v f="$files" -v b="$bytes" -v s="${result% *}" -v k="${result#* }" \
        -v g="${floor[1]}" 'BEGIN {
        if (s < 0.005) s = 0.005
        printf "%-14s %-26s %8d %9.0f %8.1f %9.1f %9.2f\n", n, "python regex -j 1", f, f / s, b / s / 1e6, k / 1024, s / g }'
done
