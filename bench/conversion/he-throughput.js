// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Times he.encode (every character as a decimal reference) on UTF-8 text files.
// Usage: node he-throughput.js FILE...; prints one JSON line per file.
'use strict';
const fs = require('fs');
const path = require('path');
const he = require(path.join(__dirname, 'he', 'node_modules', 'he'));

const options = { encodeEverything: true, useNamedReferences: false, decimal: true };
const minSeconds = 2;
const minRuns = 3;

for (const file of process.argv.slice(2)) {
    const text = fs.readFileSync(file, 'utf8');
    let output = he.encode(text, options); // warm-up
    let runs = 0;
    let best = Infinity;
    const start = process.hrtime.bigint();
    let elapsed = 0;
    while (runs < minRuns || elapsed < minSeconds) {
        const runStart = process.hrtime.bigint();
        output = he.encode(text, options);
        const now = process.hrtime.bigint();
        best = Math.min(best, Number(now - runStart) / 1e9);
        elapsed = Number(now - start) / 1e9;
        ++runs;
    }
    console.log(JSON.stringify({
        file,
        inputBytes: text.length * 2, // UTF-16, as the encoder of ours reads it
        outputUnits: output.length,
        runs,
        meanSeconds: elapsed / runs,
        bestSeconds: best,
    }));
}
