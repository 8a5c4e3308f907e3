// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// Takes the README's picture of the page: Japanese input encoded into a mail link, and its
// preview. Usage (NODE_PATH with puppeteer-core, e.g. a web build's tests/web/npm/node_modules):
//   node tools/web_screenshot.js build/web/web/entiform.html docs/screenshot-web.png
'use strict';
const path = require('path');
const { launchBrowser } = require('../tests/web/browser.js');
const { openPage, paste } = require('../tests/web/pageSession.js');

(async () => {
    const [page_, picture] = process.argv.slice(2);
    process.env.ENTIFORM_PAGE = path.resolve(page_);
    const browser = await launchBrowser({ language: 'ja' });
    try {
        const { page } = await openPage(browser);
        await page.setViewport({ width: 900, height: 860 });
        await paste(page, 'お問い合わせ: info@example.jp 😀');
        await page.select('#wrap', '2');
        await page.click('#encode-hex');
        await page.click('#show-preview');
        const frame = await (await page.$('#preview')).contentFrame();
        await frame.waitForSelector('a');
        await page.focus('#encode-hex');
        await page.screenshot({ path: picture });
    } finally {
        await browser.close();
    }
})();
