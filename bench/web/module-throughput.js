// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// Times the page's module (string in, string out, as the page calls it) and he.encode on the
// same UTF-8 text files. Usage: node module-throughput.js MODULE_JS FILE...; NODE_PATH must
// reach he. Prints one JSON line per file and encoder.
'use strict';
const fs = require('fs');
const path = require('path');
const he = require('he');
const { entiformConverter } = require(path.join(__dirname, '../../web/converter.js'));

const minSeconds = 2;
const minRuns = 5;

function median(encode) {
    let output = encode(); // warm-up
    const runs = [];
    const start = process.hrtime.bigint();
    while (runs.length < minRuns || Number(process.hrtime.bigint() - start) / 1e9 < minSeconds) {
        const runStart = process.hrtime.bigint();
        output = encode();
        runs.push(Number(process.hrtime.bigint() - runStart) / 1e9);
    }
    runs.sort((a, b) => a - b);
    return { outputUnits: output.length, runs: runs.length, medianSeconds: runs[runs.length >> 1] };
}

(async () => {
    const [modulePath, ...files] = process.argv.slice(2);
    const wasmBinary = fs.readFileSync(modulePath.replace(/\.js$/, '.wasm'));
    const converter = entiformConverter(await require(path.resolve(modulePath))({ wasmBinary }));
    const heOptions = { encodeEverything: true, useNamedReferences: false, decimal: true };
    for (const file of files) {
        const text = fs.readFileSync(file, 'utf8');
        const inputBytes = text.length * 2;
        const ours = median(() => converter.encode(text).text);
        console.log(JSON.stringify({ file, encoder: 'module', inputBytes, ...ours }));
        const theirs = median(() => he.encode(text, heOptions));
        console.log(JSON.stringify({ file, encoder: 'he', inputBytes, ...theirs }));
    }
})();
