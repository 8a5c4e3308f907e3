// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// Opens the built page from file:// and keeps what it does: its requests after load, console
// errors, uncaught errors and Content-Security-Policy violations.
'use strict';
const { pathToFileURL } = require('url');

const pageUrl = () => pathToFileURL(process.env.ENTIFORM_PAGE).href;

// setup, when given (a function or a script's text), runs in the page before its own scripts.
async function openPage(browser, { hash = '', setup = null } = {}) {
    const page = await browser.newPage();
    const seen = { requests: new Map(), errors: [], violations: [] };
    let loaded = false;
    // Every request the page or its preview starts, from the browser's own network events; a
    // load that a policy refused (blockedReason "csp") never left the browser, nor does a data:
    // URL (the browser's own controls draw with them) or a blob: (the page's worker). Firefox reports no refused load.
    const keep = (id, url) => {
        if (loaded && !/^(data|blob):/.test(url))
            seen.requests.set(id, url);
    };
    if (browser.protocol === 'cdp') {
        const cdp = await page.createCDPSession();
        await cdp.send('Network.enable');
        cdp.on('Network.requestWillBeSent', ({ requestId, request }) => keep(requestId, request.url));
        cdp.on('Network.loadingFailed', ({ requestId, blockedReason }) => {
            if (blockedReason === 'csp')
                seen.requests.delete(requestId);
        });
    } else {
        // Firefox starts a frame's load before its policy cancels it (NS_BINDING_ABORTED),
        // before anything goes out.
        const ids = new WeakMap();
        let count = 0;
        page.on('request', (request) => {
            ids.set(request, ++count);
            keep(count, request.url());
        });
        page.on('requestfailed', (request) => {
            if (request.failure() && request.failure().errorText === 'NS_BINDING_ABORTED')
                seen.requests.delete(ids.get(request));
        });
    }
    page.on('console', (message) => {
        if (message.type() === 'error')
            seen.errors.push(message.text());
    });
    // Firefox reports a refused load as an error of the page, which the listener below keeps.
    page.on('pageerror', (error) => {
        if (!/^Error: Content-Security-Policy: /.test(String(error)))
            seen.errors.push(String(error));
    });
    await page.exposeFunction('entiformViolation', (text) => seen.violations.push(text));
    await page.evaluateOnNewDocument(() => {
        document.addEventListener('securitypolicyviolation',
            (event) => window.entiformViolation(`${event.violatedDirective} ${event.blockedURI}`));
    });
    if (setup)
        await page.evaluateOnNewDocument(setup);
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

// Pastes text in place of the whole input, as a user who selects all and pastes, and waits for
// the conversion. A paste event first; when the page lets it happen, the browser's own insertion
// (the new value and an input event). A held large text is cleared first, as a user would.
function pasteInPage(value) {
    const input = document.getElementById('input');
    if (input.readOnly)
        document.getElementById('clear').click();
    input.focus();
    input.select();
    const clipboardData = new DataTransfer();
    clipboardData.setData('text/plain', value);
    const event = new ClipboardEvent('paste', { clipboardData, bubbles: true, cancelable: true });
    if (input.dispatchEvent(event)) {
        input.value = value;
        input.dispatchEvent(new InputEvent('input', { inputType: 'insertFromPaste' }));
    }
}

async function paste(page, text) {
    await page.evaluate(pasteInPage, text);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}

// The output box and the status line once the conversion asked for has ended.
const idle = (page) => page.waitForFunction(() => !document.body.dataset.busy);
const output = async (page) => {
    await idle(page);
    return page.$eval('#output', (element) => element.value);
};
const status = async (page) => {
    await idle(page);
    return page.$eval('#status', (element) => element.textContent);
};
const nextFrame = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));

module.exports = { openPage, paste, pasteInPage, output, status, idle, nextFrame, pageUrl };
