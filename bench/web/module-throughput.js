// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// Times the page's module as the page's worker calls it (the text box's string in, with LF line
// breaks; the result's ASCII bytes kept in the module's memory and its start made a string for
// the output box) and he.encode (string in, string out) on the same UTF-8 text files. Usage: node module-throughput.js MODULE_JS FILE...; NODE_PATH must
// reach he. Prints one JSON line per file and encoder.
'use strict';
const fs = require('fs');
const path = require('path');
const he = require('he');
const { entiformConverter } = require(path.join(__dirname, '../../web/converter.js'));

const minSeconds = 2;
const minRuns = 5;

const kShownUnits = 8192; // the page's output box
const ascii = new TextDecoder('utf-8');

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
        const boxText = text.replace(/\r\n/g, '\n');
        const ours = median(() => {
            const { bytes } = converter.encodeBytes(boxText);
            ascii.decode(bytes.subarray(0, kShownUnits));
            return bytes;
        });
        console.log(JSON.stringify({ file, encoder: 'module', inputBytes, ...ours }));
        const theirs = median(() => he.encode(text, heOptions));
        console.log(JSON.stringify({ file, encoder: 'he', inputBytes, ...theirs }));
    }
})();
