// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// Makes the one-file page: the module, the scripts and the style inlined into page.html, with a
// Content-Security-Policy that allows exactly those inline blocks by their SHA-256 hashes.
// Usage: node make-page.js SOURCE_DIR MODULE_JS MODULE_WASM OUTPUT_HTML
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [sourceDir, modulePath, wasmPath, outputPath] = process.argv.slice(2);
const read = (file) => fs.readFileSync(file, 'utf8');
const source = (name) => read(path.join(sourceDir, name));

// The wasm as base64 text, which page.js turns back into bytes for the module; the module runs in
// a worker made from a script text (kEntiformWorkerSource), as a blob.
const wasm = `const kEntiformWasm = '${fs.readFileSync(wasmPath).toString('base64')}';`;
const workerSource = [read(modulePath), source('converter.js'), source('worker.js')].join('\n');
const worker = `const kEntiformWorkerSource = ${JSON.stringify(workerSource)};`;
const script = [wasm, worker, ...['converter.js', 'conversions.js', 'texts.js', 'picture.js', 'page.js'].map(source)]
    .join('\n');
const style = source('page.css');
if (/<\/script/i.test(script) || /<\/style/i.test(style))
    throw new Error('an inline block would end early');

const hash = (text) => `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const policy = [
    "default-src 'none'",
    `script-src ${hash(script)} 'wasm-unsafe-eval'`,
    'worker-src blob:',
    `style-src ${hash(style)}`,
    "form-action 'none'",
    "base-uri 'none'",
].join('; ');

// Replaced by functions, so that "$" in the inlined text stays as it is.
const page = source('page.html')
    .replace('@CSP@', () => policy)
    .replace('@STYLE@', () => style)
    .replace('@SCRIPT@', () => script);
fs.writeFileSync(outputPath, page);
