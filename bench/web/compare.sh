#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
# The web build against its peers, in one run, on the benchmarks' mixed text of 1 MiB and 16 MiB
# (UTF-8): the core as WebAssembly under node and natively (the same timing loop), the page's
# module as the page calls it (string in, string out) beside the npm package he, and the page's
# paste-to-output time in headless chromium; and the page's size.
# Usage: bench/web/compare.sh [NATIVE_BUILD_DIR [WEB_BUILD_DIR]]
#   (default: build/bench and build/web-bench, configured if needed)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
native=${1:-$root/build/bench}
web=${2:-$root/build/web-bench}
export NODE_PATH=/usr/share/nodejs

if [[ ! -f $native/build.ninja ]]; then
    cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DENTIFORM_BUILD_GUI=OFF -DENTIFORM_BUILD_TESTS=OFF -DENTIFORM_BUILD_BENCH=ON >&2
fi
cmake --build "$native" --target entiform_encode_time entiform_mixed_text_writer >&2
if [[ ! -f $web/build.ninja ]]; then
    emcmake cmake -S "$root" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DENTIFORM_BUILD_WEB=ON -DENTIFORM_BUILD_TESTS=OFF -DENTIFORM_BUILD_BENCH=ON >&2
fi
cmake --build "$web" --target entiform_page entiform_encode_time >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$work/"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$work" --no-audit --no-fund --silent >&2
modules=$work/node_modules

inputs=()
for size in 1048576 16777216; do
    "$native/bench/conversion/entiform_mixed_text_writer" --utf8 "$size" "$work/text-$size.txt"
    inputs+=("$work/text-$size.txt")
done

echo "Running the core natively and as WebAssembly (node $(node --version))..." >&2
"$native/bench/web/entiform_encode_time" "${inputs[@]}" >"$work/native.jsonl"
node "$web/bench/web/entiform_encode_time.js" "${inputs[@]}" >"$work/wasm.jsonl"
echo "Running the page's module and he..." >&2
NODE_PATH=$modules node --max-old-space-size=8192 "$here/module-throughput.js" \
    "$web/web/entiform_module.js" "${inputs[@]}" >"$work/module.jsonl"
echo "Pasting into the page in chromium..." >&2
NODE_PATH=$modules node "$here/page-paste.js" "$web/web/entiform.html" "${inputs[@]}" >"$work/page.jsonl"
page=$web/web/entiform.html

node - "$work" "$page" <<'NODE'
'use strict';
const fs = require('fs');
const zlib = require('zlib');
const [work, page] = process.argv.slice(2);
const rows = (name) => fs.readFileSync(`${work}/${name}.jsonl`, 'utf8').trim().split('\n').map(JSON.parse);
const native = rows('native');
const wasm = rows('wasm');
const module_ = rows('module');
const paste = rows('page');
const ms = (s) => (s * 1e3).toFixed(1);
const table = native.map((n, i) => {
    const w = wasm[i];
    const m = module_.find((r) => r.file === n.file && r.encoder === 'module');
    const h = module_.find((r) => r.file === n.file && r.encoder === 'he');
    const p = paste[i];
    return {
        'UTF-8 input': `${(p.inputBytes / (1 << 20)).toFixed(0)} MiB`,
        'native core ms': ms(n.medianSeconds),
        'wasm core ms': ms(w.medianSeconds),
        'wasm / native': (w.medianSeconds / n.medianSeconds).toFixed(2) + 'x',
        'module (page call) ms': ms(m.medianSeconds),
        'module / native': (m.medianSeconds / n.medianSeconds).toFixed(2) + 'x',
        'he ms': ms(h.medianSeconds),
        'he / module': (h.medianSeconds / m.medianSeconds).toFixed(1) + 'x',
        'page paste-to-output ms': ms(p.medianSeconds),
    };
});
console.log('Input: the benchmarks\' mixed text (Japanese, ASCII addresses, CR LF lines, a few emoji),');
console.log('decimal references. Core: EncodeReferences on UTF-16 in one C++ timing loop, built natively');
console.log('and with emscripten (node); module: the page\'s converter, string in and string out (the copy');
console.log('into and out of wasm memory included); he: he.encode with every character encoded; all');
console.log('medians of at least 5 runs. Page: median of 5 pastes in headless chromium, from the input');
console.log('event to the first frame drawn after the output box holds the result.');
console.table(table);
const bytes = fs.readFileSync(page);
console.log(`Page: ${(bytes.length / 1024).toFixed(1)} KiB, ${(zlib.gzipSync(bytes, { level: 9 }).length / 1024).toFixed(1)} KiB gzipped`);
NODE
