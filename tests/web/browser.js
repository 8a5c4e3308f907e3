// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// Debian's chromium or firefox-esr, headless and quiet, for the page's tests and benchmarks.
// puppeteer-core drives chromium over its DevTools protocol and firefox over WebDriver BiDi.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const kExecutables = {
    chromium: () => process.env.ENTIFORM_CHROMIUM || '/usr/bin/chromium',
    firefox: () => process.env.ENTIFORM_FIREFOX || '/usr/bin/firefox-esr',
};

// The browser the tests run in: ENTIFORM_BROWSER ("chromium" or "firefox"), chromium when unset.
const browserName = () => process.env.ENTIFORM_BROWSER || 'chromium';

function executableOf(name) {
    const executable = kExecutables[name];
    if (!executable)
        throw new Error(`unknown browser "${name}" (chromium or firefox)`);
    return executable();
}

// Why the browser cannot run here (its program is missing), or null when it can.
function browserMissing(name = browserName()) {
    const executable = executableOf(name);
    try {
        fs.accessSync(executable, fs.constants.X_OK);
        return null;
    } catch {
        return `${name} is not installed (${executable})`;
    }
}

// Removes a profile folder once its browser has gone.
function removeWithBrowser(browser, profile) {
    browser.once('disconnected', () => {
        try {
            fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
        } catch {
            // what the browser still writes on its way out stays in the temporary folder
        }
    });
}

async function launchChromium(language) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'entiform-chromium-'));
    const args = [
        '--headless=new', '--disable-gpu', '--disable-background-networking', '--no-first-run',
        '--disable-component-update', '--disable-sync', '--disable-default-apps',
        `--user-data-dir=${profile}`, `--lang=${language}`, `--accept-lang=${language}`,
    ];
    if (process.getuid && process.getuid() === 0)
        args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: executableOf('chromium'),
        headless: true, // the flags above choose the new headless mode
        args,
        env: { ...process.env, LANGUAGE: language.replace('-', '_'), LANG: 'C.UTF-8' },
    });
    removeWithBrowser(browser, profile);
    return browser;
}

// Firefox in a profile of puppeteer's own, with nothing fetched on its own account.
async function launchFirefox(language, colorScheme) {
    const scheme = colorScheme ? { 'layout.css.prefers-color-scheme.content-override': colorScheme === 'dark' ? 0 : 1 } : {};
    return puppeteer.launch({
        browser: 'firefox',
        executablePath: executableOf('firefox'),
        headless: true,
        extraPrefsFirefox: {
            'intl.accept_languages': language,
            'intl.locale.requested': language,
            'app.update.enabled': false,
            'browser.safebrowsing.malware.enabled': false,
            'browser.safebrowsing.phishing.enabled': false,
            'network.captive-portal-service.enabled': false,
            'network.connectivity-service.enabled': false,
            'dom.events.asyncClipboard.readText': true,
            'dom.events.testing.asyncClipboard': true,
            'browser.download.folderList': 2,
            'browser.download.useDownloadDir': true,
            'browser.download.always_ask_before_handling_new_types': false,
            ...scheme,
        },
        env: { ...process.env, LANG: 'C.UTF-8' },
    });
}

// A fresh profile each time; the browser's language as asked (e.g. "ja", "en-US"). name is
// "chromium" or "firefox", ENTIFORM_BROWSER's when not given. colorScheme ("dark" or "light")
// is Firefox's preferred scheme (Chromium's page.emulateMediaFeatures sets its own).
async function launchBrowser({ language = 'en-US', name = browserName(), colorScheme = null } = {}) {
    executableOf(name);
    return name === 'firefox' ? launchFirefox(language, colorScheme) : launchChromium(language);
}

module.exports = { launchBrowser, browserName, browserMissing };
