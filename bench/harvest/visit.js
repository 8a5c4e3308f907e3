// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// Opens each page of a folder in a browser and writes, as JSON, what its visitors and its
// harvesters read there: the text a person sees, the links' targets, a copy of the whole page,
// the accessibility tree's text (Chromium), and the same text and targets with scripts off.
// Usage: node visit.js chromium|firefox FOLDER PAGE... (PAGE: a path inside FOLDER)
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { launchBrowser } = require('../../tests/web/browser.js');

// The folder over HTTP on the loopback: a real origin, as a site has, for the clipboard.
function serve(folder) {
    const server = http.createServer((request, response) => {
        // Only files inside the folder.
        const name = path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
        fs.readFile(path.join(folder, name), (error, bytes) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, { 'Content-Type': 'text/html' }).end(bytes);
        });
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function textAndLinks() {
    return {
        text: document.body.innerText,
        links: [...document.querySelectorAll('a[href], area[href]')].map((a) => a.href),
    };
}

// The text of the accessibility tree as a screen reader reads it: the names of each node's
// text children joined, a line for each node.
async function accessibleText(page) {
    const session = await page.createCDPSession();
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const lines = [];
    for (const node of nodes) {
        if (node.ignored || !node.childIds)
            continue;
        const pieces = node.childIds.map((id) => byId.get(id))
            .filter((child) => child && !child.ignored && child.role && child.role.value === 'StaticText')
            .map((child) => (child.name ? child.name.value : ''));
        if (pieces.length)
            lines.push(pieces.join(''));
        if (node.role && node.role.value === 'link' && node.name)
            lines.push(node.name.value);
    }
    return lines.join('\n');
}

// The whole body selected and copied as a person does (the keys' copy command), read back
// once the clipboard no longer holds what was there before.
async function copiedText(page) {
    const before = '\u2063entiform: nothing copied yet';
    await page.bringToFront();
    await page.evaluate((text) => navigator.clipboard.writeText(text), before);
    await page.evaluate(() => {
        const range = document.createRange();
        range.selectNodeContents(document.body);
        const selection = window.getSelection();
        selection.removeAllRanges();
        selection.addRange(range);
    });
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyC', { commands: ['copy'] });
    await page.keyboard.up('Control');
    await page.waitForFunction(async (text) => (await navigator.clipboard.readText()) !== text,
        { polling: 20, timeout: 10000 }, before);
    return page.evaluate(() => navigator.clipboard.readText());
}

async function main() {
    const [kind, folder, ...names] = process.argv.slice(2);
    const server = await serve(folder);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const browser = await launchBrowser({ name: kind === 'firefox' ? 'firefox' : 'chromium' });
    const results = {};
    try {
        if (kind !== 'firefox')
            await browser.defaultBrowserContext().overridePermissions(origin,
                ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
        const page = await browser.newPage();
        const bare = kind === 'firefox' ? null : await browser.newPage();
        if (bare)
            await bare.setJavaScriptEnabled(false);
        for (const name of names) {
            const url = `${origin}/${name.split('/').map(encodeURIComponent).join('/')}`;
            await page.goto(url, { waitUntil: 'load' });
            const result = await page.evaluate(textAndLinks);
            if (bare) {
                result.copied = await copiedText(page);
                result.accessible = await accessibleText(page);
                await bare.goto(url, { waitUntil: 'load' });
                result.bare = await bare.evaluate(textAndLinks);
            }
            results[name] = result;
        }
    } finally {
        await browser.close();
        server.close();
    }
    process.stdout.write(JSON.stringify(results));
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
