// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// Debian's chromium, headless and quiet, for the page's tests and benchmarks.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// A fresh profile each time; the browser's language as asked (e.g. "ja", "en-US").
async function launchBrowser({ language = 'en-US' } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'entiform-chromium-'));
    const args = [
        '--headless=new', '--disable-gpu', '--disable-background-networking', '--no-first-run',
        '--disable-component-update', '--disable-sync', '--disable-default-apps',
        `--user-data-dir=${profile}`, `--lang=${language}`, `--accept-lang=${language}`,
    ];
    if (process.getuid && process.getuid() === 0)
        args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: process.env.ENTIFORM_CHROMIUM || '/usr/bin/chromium',
        headless: true, // the flags above choose the new headless mode
        args,
        env: { ...process.env, LANGUAGE: language.replace('-', '_'), LANG: 'C.UTF-8' },
    });
    browser.once('disconnected', () => {
        try {
            fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
        } catch {
            // what the browser still writes on its way out stays in the temporary folder
        }
    });
    return browser;
}

module.exports = { launchBrowser };
