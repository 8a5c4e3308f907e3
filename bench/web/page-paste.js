// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// The page's paste-to-output time in headless chromium: from the paste's input event until the
// result is in the output box and a frame with it has been drawn; beside it, its floor: the same
// page and paste with a stand-in worker that answers at once with the result made beforehand
// (the page's own work without the conversion). Also the longest task of the page's main thread
// while it runs (Chromium reports tasks over 50 ms). Usage: node page-paste.js PAGE MODULE_JS
// FILE...; NODE_PATH must reach puppeteer-core. One JSON line per file.
'use strict';
const fs = require('fs');
const path = require('path');
const { launchBrowser } = require('../../tests/web/browser.js');
const { openPage, pasteInPage } = require('../../tests/web/pageSession.js');
const { entiformConverter } = require('../../web/converter.js');

const kRuns = 5;
const kShownUnits = 8192;

// In the page before its scripts: a Worker that answers each conversion with the answer given.
function standInWorker(answer) {
    window.Worker = class {
        postMessage(message) {
            const reply = message.wasmBinary ? { ready: true } : { id: message.id, ...answer };
            setTimeout(() => this.onmessage({ data: reply }));
        }

        terminate() {}
    };
}

// Paste-to-output times of the page, in seconds, and its longest task in ms.
async function pasteTimes(browser, text, answer) {
    const times = [];
    let longest = 0;
    for (let run = 0; run < kRuns; ++run) {
        const setup = answer ? `(${standInWorker})(${JSON.stringify(answer)})` : null;
        const { page } = await openPage(browser, { setup });
        await page.evaluate((value) => { window.entiformBenchText = value; }, text);
        await page.evaluate(`window.entiformPaste = ${pasteInPage}`);
        const { ms, longTask } = await page.evaluate(() => new Promise((resolve) => {
            const output = document.getElementById('output');
            let longTask = 0;
            const observer = new PerformanceObserver((list) => {
                for (const entry of list.getEntries())
                    longTask = Math.max(longTask, entry.duration);
            });
            observer.observe({ type: 'longtask' });
            const start = performance.now();
            window.entiformPaste(window.entiformBenchText);
            // The result comes in a later task; the frame after it shows the result.
            const check = () => {
                if (output.value.length === 0)
                    return requestAnimationFrame(check);
                requestAnimationFrame(() => setTimeout(() => {
                    const ms = performance.now() - start;
                    observer.takeRecords().forEach((entry) => { longTask = Math.max(longTask, entry.duration); });
                    observer.disconnect();
                    resolve({ ms, longTask });
                }));
            };
            requestAnimationFrame(check);
        }));
        times.push(ms / 1e3);
        longest = Math.max(longest, longTask);
        await page.close();
    }
    times.sort((a, b) => a - b);
    return { medianSeconds: times[kRuns >> 1], bestSeconds: times[0], longestTaskMs: longest };
}

(async () => {
    const [pagePath, modulePath, ...files] = process.argv.slice(2);
    process.env.ENTIFORM_PAGE = path.resolve(pagePath);
    const wasmBinary = fs.readFileSync(modulePath.replace(/\.js$/, '.wasm'));
    const converter = entiformConverter(await require(path.resolve(modulePath))({ wasmBinary }));
    const browser = await launchBrowser();
    try {
        for (const file of files) {
            const text = fs.readFileSync(file, 'utf8');
            // The worker's answer for the text as the box holds it (LF line breaks).
            const { bytes } = converter.encodeBytes(text.replace(/\r\n/g, '\n'));
            const head = Buffer.from(bytes.subarray(0, kShownUnits)).toString('latin1');
            const answer = { status: 0, head, codePoints: bytes.length, headCodePoints: head.length };
            const page = await pasteTimes(browser, text, null);
            const floor = await pasteTimes(browser, text, answer);
            console.log(JSON.stringify({ file, inputBytes: Buffer.byteLength(text), runs: kRuns, ...page,
                floorSeconds: floor.medianSeconds, floorLongestTaskMs: floor.longestTaskMs }));
        }
    } finally {
        await browser.close();
    }
})();
