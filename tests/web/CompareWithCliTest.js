// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// The page's results against entiform-encode's, byte for byte, on a table of texts and options.
// Usage: ENTIFORM_PAGE=.../entiform.html ENTIFORM_ENCODE=.../entiform-encode node --test CompareWithCliTest.js
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('child_process');
const { launchBrowser } = require('./browser.js');
const { openPage, paste, idle, pageUrl } = require('./pageSession.js');

// About 1 MiB of UTF-8: addresses, Japanese, astral characters and CR LF lines.
const mebibyte = (() => {
    const line = 'info@example.jp 日本語のテキスト 😀🎌 <a href="x">&amp;</a>\r\n';
    let text = '';
    while (Buffer.byteLength(text) < 1 << 20)
        text += line;
    return text;
})();

const texts = {
    ascii: 'info@example.jp <b>"Tom & Jerry"</b>',
    japanese: '日本語の「テキスト」、カタカナ・ひらがな',
    emoji: '😀👍🏽🇯🇵\u{10FFFF}\u{1F600}x',
    breaks: 'cr\rlf\ncrlf\r\nend',
    breaksAtEnds: '\n\r\nmiddle\r',
    loneSurrogates: '\uD800a\uDC00\uDBFF\uDFFF\uDFFFz\uD83D',
    empty: '',
    mebibyte,
};

const options = [
    { args: [] },
    { args: ['--hex'], radix: 'hex' },
    { args: ['--br'], br: true },
    { args: ['--hex', '--br'], radix: 'hex', br: true },
    { args: ['--wrap=link'], wrap: '1' },
    { args: ['--hex', '--wrap=mail'], radix: 'hex', wrap: '2' },
    { args: ['--wrap=script'], wrap: '3' },
    { args: ['--hex', '--wrap=script-mail'], radix: 'hex', wrap: '4' },
    { args: ['--mix=12345'], seed: '12345' },
    { args: ['--br', '--mix=18446744073709551615'], br: true, seed: '18446744073709551615' },
    { args: ['--wrap=mail', '--mix=0'], wrap: '2', seed: '0' },
];

// A lone surrogate has no UTF-8: the command line gets a private-use stand-in, whose reference
// is then put back as the surrogate's.
const kStandIn = 0xE000;
function cli(text, args) {
    const surrogates = [];
    const input = text.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g,
        (unit) => {
            surrogates.push(unit.charCodeAt(0));
            return String.fromCharCode(kStandIn);
        });
    // With a wrap the command line drops one final line break, as what echo adds: give it one
    // (CR LF, which a CR before it cannot join).
    const tail = args.some((a) => a.startsWith('--wrap')) ? '\r\n' : '';
    const run = spawnSync(process.env.ENTIFORM_ENCODE, args,
        { input: Buffer.from(input + tail, 'utf8'), maxBuffer: 1 << 30 });
    let out = run.stdout.toString('latin1');
    const standIns = [`&#${kStandIn};`, `&#x${kStandIn.toString(16).toUpperCase()};`];
    let next = 0;
    out = out.replace(new RegExp(standIns.join('|'), 'g'), (reference) => {
        const unit = surrogates[next++ % surrogates.length]; // a wrap holds the text twice
        return reference.includes('x') ? `&#x${unit.toString(16).toUpperCase()};` : `&#${unit};`;
    });
    return { status: run.status, out };
}

let browser;
let session;
before(async () => {
    browser = await launchBrowser();
    await browser.defaultBrowserContext().overridePermissions('file://',
        ['clipboard-read', 'clipboard-sanitized-write']);
    session = await openPage(browser);
});
after(async () => {
    try {
        assert.deepEqual(await session.seen.sent(), []);
        assert.deepEqual(session.seen.errors, []);
    } finally {
        await browser.close();
    }
});

// What the page makes, as a user takes it: through the copy button and the clipboard. An empty
// result copies nothing, so the page's status tells it apart from a refusal.
async function pageResult(text, { radix = 'decimal', br = false, wrap = '0', seed = null }) {
    const { page } = session;
    await page.evaluate(({ br, wrap, seed }) => {
        document.getElementById('br').checked = br;
        document.getElementById('wrap').value = wrap;
        document.getElementById('mix').checked = seed !== null;
        document.getElementById('seed').value = seed ?? '';
    }, { br, wrap, seed });
    await paste(page, text);
    // A held text's note comes with its conversion and moves the buttons down: a click aimed
    // before it shows would land where they were.
    await idle(page);
    await page.waitForFunction(() => !document.getElementById('input').readOnly
        || document.getElementById('input-note').textContent !== '');
    await page.click(radix === 'decode' ? '#decode' : `#encode-${radix}`);
    await idle(page);
    if (await page.$eval('#status', (e) => e.className === 'error'))
        return { refused: true };
    await page.evaluate(() => navigator.clipboard.writeText('-'));
    await page.click('#copy');
    await page.waitForFunction(() => /^Copied/.test(document.getElementById('status').textContent));
    return { refused: false, out: await page.evaluate(() => navigator.clipboard.readText()) };
}

for (const [name, text] of Object.entries(texts)) {
    test(`encoding: ${name}`, async () => {
        for (const option of options) {
            const expected = cli(text, option.args);
            const actual = await pageResult(text, option);
            const what = `${name} ${option.args.join(' ')}`;
            if (expected.status === 1) {
                assert.ok(actual.refused, `${what}: the command line refuses it`);
                continue;
            }
            assert.equal(expected.status, 0, what);
            assert.equal(actual.refused, false, what);
            assert.ok(actual.out === expected.out, `${what}: the page's result differs`);
        }
    });
}

test('decoding', async () => {
    const encoded = cli(texts.emoji + texts.japanese, ['--hex']).out;
    for (const text of [encoded, '&amp;amp &lt;&notit; &#0;&#x110000;&#128;&#65&#x42 &unknown; &&#',
        'a\r\nb\nc', mebibyte]) {
        const expected = spawnSync(process.env.ENTIFORM_ENCODE, ['--decode'],
            { input: Buffer.from(text, 'utf8'), maxBuffer: 1 << 30 });
        assert.equal(expected.status, 0);
        // The text box gives LF, which the page writes as CR LF, as the window would.
        const actual = await pageResult(text.replace(/\r?\n/g, '\r\n'), { radix: 'decode' });
        assert.equal(actual.out, expected.stdout.toString('utf8').replace(/\r?\n/g, '\r\n'));
    }
});
