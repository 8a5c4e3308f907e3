#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Compares the library's EncodeReferences (in process, UTF-16 in and out; not the command line,
# which bench/cli measures) with the npm package he on the same mixed texts (1 MiB and 64 MiB of
# UTF-16), beside a memcpy of the encoder's output into memory in use and into fresh memory.
# Usage: bench/conversion/compare.sh [BUILD_DIR]   (default: build/bench, configured if needed)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/bench}
bench=$build/bench/conversion/entiform_bench_conversion
writer=$build/bench/conversion/entiform_mixed_text_writer

if [[ ! -x $bench || ! -x $writer ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DENTIFORM_BUILD_GUI=OFF -DENTIFORM_BUILD_TESTS=OFF -DENTIFORM_BUILD_BENCH=ON >&2
fi
cmake --build "$build" --target entiform_bench_conversion entiform_mixed_text_writer >&2

if [[ ! -f $here/he/node_modules/he/package.json ]]; then
    npm install --prefix "$here/he" --no-audit --no-fund --no-package-lock --silent
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same sizes as the benchmark's; the writer makes the very texts the benchmark encodes.
inputs=()
for size in 1048576 67108864; do
    "$writer" "$size" "$work/text-$size.txt"
    inputs+=("$work/text-$size.txt")
done

echo "Running he (node $(node --version))..." >&2
node --max-old-space-size=16384 "$here/he-throughput.js" "${inputs[@]}" >"$work/he.jsonl"

echo "Running the library's EncodeReferences..." >&2
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$work/ours.json" --benchmark_out_format=json \
    >/dev/null

node - "$work/he.jsonl" "$work/ours.json" <<'NODE'
'use strict';
const fs = require('fs');
const [heFile, oursFile] = process.argv.slice(2);
const he = new Map(fs.readFileSync(heFile, 'utf8').trim().split('\n').map((line) => {
    const row = JSON.parse(line);
    return [row.inputBytes, row];
}));
const medians = new Map();
for (const b of JSON.parse(fs.readFileSync(oursFile, 'utf8')).benchmarks) {
    if (b.aggregate_name !== 'median')
        continue;
    const [name, bytes, radix] = b.run_name.split('/');
    const seconds = b.real_time * { ns: 1e-9, us: 1e-6, ms: 1e-3, s: 1 }[b.time_unit];
    medians.set(`${name} ${bytes.split(':')[1]} ${radix.split(':')[1]}`, seconds);
}
const mb = (bytes, seconds) => bytes / seconds / 1e6;
const label = (bytes) => (bytes >= 1 << 20 ? `${bytes / (1 << 20)} MiB` : `${bytes} B`);
const rows = [];
for (const [bytes, row] of he) {
    for (const radix of [10, 16]) {
        const ours = medians.get(`BM_EncodeReferences ${bytes} ${radix}`);
        const copy = medians.get(`BM_MemcpyOutput ${bytes} ${radix}`);
        const fresh = medians.get(`BM_MemcpyOutputFresh ${bytes} ${radix}`);
        rows.push({
            input: label(bytes),
            radix,
            'library MB/s': mb(bytes, ours).toFixed(0),
            'he MB/s': radix === 10 ? mb(bytes, row.meanSeconds).toFixed(1) : '-',
            'he time / library time': radix === 10 ? (row.meanSeconds / ours).toFixed(0) + 'x' : '-',
            'library ms': (ours * 1e3).toFixed(3),
            'memcpy, memory in use, ms': (copy * 1e3).toFixed(3),
            'library / memcpy in use': (ours / copy).toFixed(2) + 'x',
            'memcpy, fresh memory, ms': (fresh * 1e3).toFixed(3),
            'library / memcpy fresh': (ours / fresh).toFixed(2) + 'x',
        });
    }
}
console.log('Input: mixed text (Japanese, ASCII addresses, CR LF lines, a few astral characters);');
console.log('library: EncodeReferences in process on UTF-16, into a new string each time (the');
console.log('command line is measured by bench/cli). MB/s are 10^6 bytes of UTF-16 input a second;');
console.log('he: mean of its runs, library: median of 5. The memcpy rows copy the library\'s output,');
console.log('once into memory already in use and once into freshly allocated memory (as the');
console.log('library\'s result is): for large outputs the page faults of new memory dominate both.');
console.table(rows);
NODE
