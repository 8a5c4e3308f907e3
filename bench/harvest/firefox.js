// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// Debian's Firefox ESR, headless, over WebDriver BiDi, with a fresh profile.
'use strict';
const puppeteer = require('puppeteer-core');

async function launchFirefox() {
    return puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.ENTIFORM_FIREFOX || '/usr/bin/firefox-esr',
        headless: true,
        extraPrefsFirefox: { 'browser.shell.checkDefaultBrowser': false },
    });
}

module.exports = { launchFirefox };
