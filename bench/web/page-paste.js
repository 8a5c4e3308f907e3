// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// The page's paste-to-output time in headless chromium: from the paste's input event until the
// result is in the output box and a frame with it has been drawn. Usage:
// node page-paste.js PAGE FILE...; NODE_PATH must reach puppeteer-core. One JSON line per file.
'use strict';
const fs = require('fs');
const path = require('path');
const { launchBrowser } = require('../../tests/web/browser.js');
const { openPage, pasteInPage } = require('../../tests/web/pageSession.js');

const kRuns = 5;

(async () => {
    const [pagePath, ...files] = process.argv.slice(2);
    process.env.ENTIFORM_PAGE = path.resolve(pagePath);
    const browser = await launchBrowser();
    try {
        for (const file of files) {
            const text = fs.readFileSync(file, 'utf8');
            const times = [];
            for (let run = 0; run < kRuns; ++run) {
                const { page } = await openPage(browser);
                await page.evaluate((value) => { window.entiformBenchText = value; }, text);
                await page.evaluate(`window.entiformPaste = ${pasteInPage}`);
                times.push(await page.evaluate(() => new Promise((resolve) => {
                    const output = document.getElementById('output');
                    const start = performance.now();
                    window.entiformPaste(window.entiformBenchText);
                    // The conversion runs in the next frame; the one after it shows the result.
                    const check = () => {
                        if (output.value.length === 0)
                            return requestAnimationFrame(check);
                        requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start)));
                    };
                    requestAnimationFrame(check);
                })) / 1e3);
                await page.close();
            }
            times.sort((a, b) => a - b);
            console.log(JSON.stringify({ file, inputBytes: Buffer.byteLength(text), runs: kRuns,
                medianSeconds: times[kRuns >> 1], bestSeconds: times[0] }));
        }
    } finally {
        await browser.close();
    }
})();
