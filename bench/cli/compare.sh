#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Whole-process comparison of entiform-encode with peer command lines on the same mixed text
# (ASCII addresses, Japanese, CR LF lines, emoji) of 1, 16 and 128 MiB of UTF-8: he's own
# command line (npm package he, installed into bench/cli/he), a Python one-liner, and cat of
# the encoded output through the same pipe (the cost of moving the output bytes: the floor).
# Reports wall time, time to the first output byte through a pipe and peak RSS; --decode
# against he --decode on the encoded text; peak RSS of plain encoding on 1 GiB. A run counts only
# when it exited with 0 and wrote its whole output through the pipe (as many bytes as the same
# command writes to a file); a command with no such run is marked as cut short or crashed.
# Usage: bench/cli/compare.sh [BUILD_DIR]   (default: build/bench, configured if needed)
# OLD_ENCODE=path/to/entiform-encode adds a row for another build (such as an older one).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/bench}
sizes=${ENTIFORM_BENCH_SIZES:-"1 16 128"}
gib=${ENTIFORM_BENCH_GIB:-1}

if [[ ! -f $build/build.ninja ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DENTIFORM_BUILD_GUI=OFF -DENTIFORM_BUILD_TESTS=OFF -DENTIFORM_BUILD_BENCH=ON >&2
fi
cmake --build "$build" --target entiform-encode entiform_mixed_text_writer entiform_pipe_probe >&2
encode=$build/src/cli/entiform-encode
writer=$build/bench/conversion/entiform_mixed_text_writer
probe=$build/bench/cli/entiform_pipe_probe

if [[ ! -f $here/he/node_modules/he/package.json ]]; then
    npm install --prefix "$here/he" --no-audit --no-fund --no-package-lock --silent
fi
he=$here/he/node_modules/he/bin/he

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
results=$work/results.jsonl

python_encode='import sys
w = sys.stdout.write
for line in sys.stdin:
    w("".join("&#%d;" % ord(c) for c in line))'

# measure SIZE TOOL RUNS INPUT COMMAND...: appends one line per run, with the bytes the
# command writes to a file (its whole output) and that run's exit status, as "expected" and
# "fileStatus" (-1: killed by a signal).
measure() {
    local size=$1 tool=$2 runs=$3 input=$4
    shift 4
    local i expected file_status=0
    echo "  $tool, $size MiB, to a file" >&2
    "$@" <"$input" >"$work/whole.out" 2>/dev/null || file_status=$?
    [[ $file_status -gt 128 ]] && file_status=-1
    expected=$(stat -c %s "$work/whole.out")
    rm -f "$work/whole.out"
    for ((i = 0; i < runs; i++)); do
        echo "  $tool, $size MiB, run $((i + 1))/$runs" >&2
        "$probe" "$input" -- "$@" | sed "s/^{/{\"size\": $size, \"tool\": \"$tool\", \"expected\": $expected, \"fileStatus\": $file_status, /" >>"$results"
    done
}

for size in $sizes; do
    text=$work/text-$size.txt
    encoded=$work/encoded-$size.txt
    "$writer" --utf8 $((size << 20)) "$text"
    "$encode" <"$text" >"$encoded"
    slow=3
    [[ $size -ge 128 ]] && slow=1
    measure "$size" "entiform-encode" 5 "$text" "$encode"
    [[ -n ${OLD_ENCODE:-} ]] && measure "$size" "older entiform-encode" "$slow" "$text" "$OLD_ENCODE"
    measure "$size" "entiform-encode --wrap=link" 3 "$text" "$encode" --wrap=link
    measure "$size" "he --encode --everything --decimal" "$slow" "$text" \
        node --max-old-space-size=16384 "$he" --encode --everything --decimal
    measure "$size" "python3 one-liner" "$slow" "$text" python3 -c "$python_encode"
    measure "$size" "cat of the encoded output" 5 "$encoded" cat
    measure "$size" "entiform-encode --decode" 5 "$encoded" "$encode" --decode
    measure "$size" "he --decode" "$slow" "$encoded" node --max-old-space-size=16384 "$he" --decode
    rm -f "$text"
done

if [[ $gib -gt 0 ]]; then
    big=$work/text-1024.txt
    "$writer" --utf8 $((128 << 20)) "$work/part.txt"
    for _ in 1 2 3 4 5 6 7 8; do cat "$work/part.txt"; done >"$big"
    rm -f "$work/part.txt"
    measure 1024 "entiform-encode" 1 "$big" "$encode"
    rm -f "$big"
fi

python3 - "$results" <<'PY'
import json, statistics, sys
from collections import defaultdict
runs = defaultdict(list)
order = []
for line in open(sys.argv[1]):
    row = json.loads(line)
    key = (row["size"], row["tool"])
    if key not in runs:
        order.append(key)
    runs[key].append(row)

# A run counts when it exited with 0 and wrote the whole output through the pipe.
def whole(row):
    return row["status"] == 0 and row["fileStatus"] == 0 and row["outputBytes"] == row["expected"]

def median(key, field):
    return statistics.median(r[field] for r in runs[key] if whole(r))

def counted(key):
    return key in runs and any(whole(r) for r in runs[key])

# Why no run of a command counts.
def failure(key):
    rows = runs[key]
    statuses = sorted({r["status"] for r in rows} | {rows[0]["fileStatus"]})
    crashed = [s for s in statuses if s != 0]
    if crashed:
        return "crashed (" + ", ".join("signal" if s < 0 else f"exit {s}" for s in crashed) + ")"
    short = min(r["outputBytes"] for r in rows)
    return f"cut short: wrote {short} of {rows[0]['expected']} bytes through the pipe"

print("Medians; wall and first byte through a pipe read to the end; peak RSS from wait4.")
for size in sorted({k[0] for k in order}):
    ours = (size, "entiform-encode")
    floor = (size, "cat of the encoded output")
    decode = (size, "entiform-encode --decode")
    print(f"\n{size} MiB of mixed text")
    print(f"{'command':38} {'wall s':>9} {'first byte ms':>14} {'peak RSS MiB':>13} "
          f"{'wall / ours':>12} {'wall / cat':>11} status")
    for key in [k for k in order if k[0] == size]:
        if not counted(key):
            print(f"{key[1]:38} {'-':>9} {'-':>14} {'-':>13} {'-':>12} {'-':>11} {failure(key)}")
            continue
        wall = median(key, "wall")
        first = median(key, "firstByte") * 1e3
        rss = median(key, "maxRssKiB") / 1024
        base = decode if "decode" in key[1] else ours
        ratio = wall / median(base, "wall") if counted(base) else float("nan")
        to_floor = wall / median(floor, "wall") if counted(floor) else float("nan")
        left = sum(not whole(r) for r in runs[key])
        status = "0" if not left else f"0 ({left} runs cut short or crashed, left out)"
        print(f"{key[1]:38} {wall:9.3f} {first:14.1f} {rss:13.1f} {ratio:11.2f}x "
              f"{to_floor:10.2f}x {status}")
PY
