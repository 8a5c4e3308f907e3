#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
# The web build against its peers, in one run, on the benchmarks' mixed text of 1 MiB and 16 MiB
# (UTF-8): the core as WebAssembly under node and natively (the same timing loop, one result
# buffer reused in both), the page's module as the page's worker calls it beside the npm package
# he, and the page's paste-to-output time in headless chromium beside its floor (the same page
# with a worker that answers at once with the result made beforehand), with the longest task of
# its main thread; and the page's size.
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
NODE_PATH=$modules node "$here/page-paste.js" "$web/web/entiform.html" "$web/web/entiform_module.js" \
    "${inputs[@]}" >"$work/page.jsonl"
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
        'module / wasm core': (m.medianSeconds / w.medianSeconds).toFixed(2) + 'x',
        'he ms': ms(h.medianSeconds),
        'he / module': (h.medianSeconds / m.medianSeconds).toFixed(1) + 'x',
        'paste-to-output ms': ms(p.medianSeconds),
        'floor ms': ms(p.floorSeconds),
        'page / floor': (p.medianSeconds / p.floorSeconds).toFixed(2) + 'x',
        'longest task ms (floor)': `${p.longestTaskMs.toFixed(0)} (${p.floorLongestTaskMs.toFixed(0)})`,
    };
});
console.log('Input: the benchmarks\' mixed text (Japanese, ASCII addresses, CR LF lines, a few emoji),');
console.log('decimal references. Core: EncodeReferences on UTF-16 into a reused buffer in one C++ timing');
console.log('loop, built natively and with emscripten (node); module: the page\'s converter as its worker');
console.log('calls it (the text box\'s string written into wasm memory as UTF-8, the result kept there as');
console.log('ASCII and its first 8,192 characters made a string); he: he.encode with every character');
console.log('encoded, string in and out; all medians of at least 5 runs. Page: median of 5 first pastes');
console.log('in fresh pages of headless chromium, from the input event to the first frame drawn after the');
console.log('output box holds the result; floor: the same with a stand-in worker answering at once;');
console.log('longest task: the main thread\'s longest (Chromium reports those over 50 ms).');
console.table(table);
const bytes = fs.readFileSync(page);
console.log(`Page: ${(bytes.length / 1024).toFixed(1)} KiB, ${(zlib.gzipSync(bytes, { level: 9 }).length / 1024).toFixed(1)} KiB gzipped`);
NODE
