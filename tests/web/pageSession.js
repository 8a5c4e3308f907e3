// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// Opens the built page from file:// and keeps what it does: its requests after load, console
// errors, uncaught errors and Content-Security-Policy violations.
'use strict';
const { pathToFileURL } = require('url');

const pageUrl = () => pathToFileURL(process.env.ENTIFORM_PAGE).href;

async function openPage(browser, { hash = '' } = {}) {
    const page = await browser.newPage();
    const seen = { requests: new Map(), errors: [], violations: [] };
    let loaded = false;
    // Every request the page or its preview starts, from the browser's own network events; a
    // load that a policy refused (blockedReason "csp") never left the browser, nor does a data:
    // URL (the browser's own controls draw with them).
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    cdp.on('Network.requestWillBeSent', ({ requestId, request }) => {
        if (loaded && !request.url.startsWith('data:'))
            seen.requests.set(requestId, request.url);
    });
    cdp.on('Network.loadingFailed', ({ requestId, blockedReason }) => {
        if (blockedReason === 'csp')
            seen.requests.delete(requestId);
    });
    page.on('console', (message) => {
        if (message.type() === 'error')
            seen.errors.push(message.text());
    });
    page.on('pageerror', (error) => seen.errors.push(String(error)));
    await page.exposeFunction('entiformViolation', (text) => seen.violations.push(text));
    await page.evaluateOnNewDocument(() => {
        document.addEventListener('securitypolicyviolation',
            (event) => window.entiformViolation(`${event.violatedDirective} ${event.blockedURI}`));
    });
    await page.goto(pageUrl() + hash);
    await page.waitForSelector('body[data-ready]');
    loaded = true;
    // Requests that went out, as URLs (after the events of a last load have come in).
    seen.sent = async () => {
        await new Promise((resolve) => setTimeout(resolve, 0));
        return [...seen.requests.values()];
    };
    return { page, seen };
}

// Puts text into the input as a paste would (one input event) and waits for the conversion.
async function paste(page, text) {
    await page.evaluate((value) => {
        const input = document.getElementById('input');
        input.value = value;
        input.dispatchEvent(new InputEvent('input', { inputType: 'insertFromPaste' }));
    }, text);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}

const output = (page) => page.$eval('#output', (element) => element.value);
const status = (page) => page.$eval('#status', (element) => element.textContent);

module.exports = { openPage, paste, output, status, pageUrl };
