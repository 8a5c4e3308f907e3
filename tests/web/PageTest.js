// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// The page in headless Chromium or Firefox (ENTIFORM_BROWSER), opened from file:// as a user
// would: keys, buttons, options, wraps, decode, copy, the picture, the preview's containment and
// the two languages. Exits with 77 (skipped) when the browser is not installed.
// Usage: ENTIFORM_PAGE=.../entiform.html node --test PageTest.js
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const vm = require('vm');
const { launchBrowser, browserName, browserMissing } = require('./browser.js');
const { openPage, paste, pasteInPage, output, status, nextFrame, pageUrl } = require('./pageSession.js');

const missing = browserMissing();
if (missing) {
    console.log(`skipped: ${missing}`);
    process.exit(77);
}
const inChromium = browserName() === 'chromium';

let browser;
before(async () => {
    browser = await launchBrowser({ language: 'en-US' });
    // Firefox lets a page from file:// use the clipboard as it is.
    if (inChromium) {
        await browser.defaultBrowserContext().overridePermissions('file://',
            ['clipboard-read', 'clipboard-sanitized-write']);
    }
});
after(() => browser.close());

// A page that must make no request after load, log no error and break no policy.
async function cleanPage(t, options) {
    const session = await openPage(browser, options);
    t.after(async () => {
        try {
            assert.deepEqual(await session.seen.sent(), [], 'requests after load');
            assert.deepEqual(session.seen.errors, [], 'console errors');
            assert.deepEqual(session.seen.violations, [], 'policy violations');
        } finally {
            await session.page.close();
        }
    });
    return session.page;
}

const readClipboard = async () => {
    const reader = await browser.newPage();
    try {
        await reader.goto(pageUrl());
        await reader.bringToFront();
        return await reader.evaluate(() => navigator.clipboard.readText());
    } finally {
        await reader.close();
    }
};

// The clipboard once the page says it copied.
async function clipboardOnceCopied(page) {
    await page.waitForFunction(() => /^(Copied|コピー)/.test(document.getElementById('status').textContent));
    return readClipboard();
}

// The result as a user gets it: copied, then read from the clipboard.
async function copied(page) {
    await page.click('#copy');
    return clipboardOnceCopied(page);
}

const decodeInPage = (page, text) => page.evaluate((value) => {
    const box = document.createElement('textarea');
    box.innerHTML = value;
    return box.value;
}, text);

test('typed keys, F1 and F2, the line break option and the live result length', async (t) => {
    const page = await cleanPage(t);
    await page.focus('#input');
    await page.keyboard.type('a');
    await page.keyboard.press('Enter');
    await page.keyboard.type('あ😀');
    await page.keyboard.press('F1');
    // The box shows LF; the result, as copied, has the window's CR LF.
    assert.equal(await output(page), '&#97;\n&#12354;&#128512;');
    assert.equal(await status(page), 'Result: 24 characters');
    assert.equal(await copied(page), '&#97;\r\n&#12354;&#128512;');
    await page.keyboard.press('F2');
    assert.equal(await output(page), '&#x61;\n&#x3042;&#x1F600;');
    await page.click('#br');
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    assert.equal(await output(page), '&#x61;<br>\n&#x3042;&#x1F600;');
    // Typing goes on in the mode last chosen.
    await page.focus('#input');
    await page.keyboard.type('b');
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    assert.equal(await copied(page), '&#x61;<br>\r\n&#x3042;&#x1F600;&#x62;');
    assert.equal(await page.$eval('#status', (e) => e.getAttribute('role')), 'status');
});

test('buttons: decimal, hexadecimal, to text, clear', async (t) => {
    const page = await cleanPage(t);
    await paste(page, 'A\uD800B');
    await page.click('#encode-hex');
    assert.equal(await output(page), '&#x41;&#xD800;&#x42;');
    await page.click('#encode-decimal');
    assert.equal(await output(page), '&#65;&#55296;&#66;');
    await paste(page, '&#65;&#x42;&amp;amp &copy;\n&#x1F600;');
    await page.click('#decode');
    assert.equal(await copied(page), 'AB&amp ©\r\n😀');
    // The emoji is one character: 11 of 12 UTF-16 units.
    assert.equal(await status(page), 'Copied 11 characters');
    await page.click('#clear');
    assert.deepEqual(await page.evaluate(() => [document.getElementById('input').value,
        document.getElementById('output').value, document.activeElement.id]), ['', '', 'input']);
});

// The document.write of a script wrap, run in node with a stand-in document.
function scriptWrapMarkup(wrapped) {
    const script = wrapped.match(/^<script Language = "JavaScript">\r?\n([^]*)<\/script>$/)[1];
    let written = '';
    vm.runInNewContext(script, { document: { write: (html) => { written += html; } } });
    return written;
}

test('the four wraps give links to the text', async (t) => {
    const page = await cleanPage(t);
    const text = 'info@example.jp 日本😀';
    await paste(page, text);
    for (const radix of ['decimal', 'hex']) {
        for (const wrap of ['1', '2', '3', '4']) {
            await page.select('#wrap', wrap);
            await page.click(`#encode-${radix}`);
            const wrapped = await output(page);
            const markup = wrap <= '2' ? wrapped : scriptWrapMarkup(wrapped);
            // Rendered by the page's own parser: the link and its text.
            const link = await page.evaluate((html) => {
                const a = new DOMParser().parseFromString(html, 'text/html').querySelector('a');
                return [a.getAttribute('href'), a.textContent];
            }, markup);
            const href = wrap === '2' || wrap === '4' ? `mailto:${text}` : text;
            assert.deepEqual(link, [href, text], `${radix} wrap ${wrap}`);
        }
    }
    // The preview renders the mail link as well.
    await page.select('#wrap', '2');
    await page.click('#encode-decimal');
    await page.click('#show-preview');
    const frame = await (await page.waitForSelector('#preview')).contentFrame();
    await frame.waitForSelector('a');
    assert.equal(await frame.$eval('a', (a) => a.getAttribute('href')), `mailto:${text}`);
    // A script string cannot hold a line break: no output, and the reason.
    await paste(page, 'a\nb');
    await page.select('#wrap', '3');
    await page.click('#encode-decimal');
    assert.equal(await output(page), '');
    assert.match(await status(page), /line break/);
    assert.equal(await page.$eval('#status', (e) => e.className), 'error');
});

test('the mix follows its seed', async (t) => {
    const page = await cleanPage(t);
    const text = 'mix 混ぜる 😀 '.repeat(8);
    await paste(page, text);
    await page.click('#mix');
    await page.type('#seed', '18446744073709551615');
    await page.click('#encode-decimal');
    const first = await output(page);
    assert.match(first, /&#x[0-9A-F]+;/);
    assert.match(first, /&#[0-9]+;/);
    assert.equal(await decodeInPage(page, first), text);
    await page.click('#encode-hex'); // the radix plays no part in a mix
    assert.equal(await output(page), first);
    await page.$eval('#seed', (e) => { e.value = '7'; });
    await page.click('#encode-decimal');
    assert.notEqual(await output(page), first);
    await page.$eval('#seed', (e) => { e.value = '18446744073709551616'; });
    await page.click('#encode-decimal');
    assert.match(await status(page), /seed/);
    // An empty seed mixes afresh each time.
    await page.$eval('#seed', (e) => { e.value = ''; });
    await page.click('#encode-decimal');
    assert.equal(await decodeInPage(page, await output(page)), text);
});

test('copy through the Clipboard API and through its fallback', async (t) => {
    for (const hash of ['', '#no-clipboard-api']) {
        const page = await cleanPage(t, { hash });
        if (hash) {
            await page.evaluate(() => Object.defineProperty(navigator, 'clipboard', { value: undefined }));
            assert.equal(await page.evaluate(() => navigator.clipboard), undefined);
        }
        await paste(page, `copied ${hash}\n😀`);
        await page.click('#encode-hex');
        const expected = (await output(page)).replace(/\n/g, '\r\n');
        assert.equal(await copied(page), expected, hash || 'Clipboard API');
    }
});

test('copy takes the result last asked for: in the frame of an option, twice at once', async (t) => {
    const page = await cleanPage(t);
    await paste(page, 'a\nb');
    await page.click('#encode-decimal');
    await output(page);
    // Copy before the frame that converts with the new option.
    await page.evaluate(() => {
        document.getElementById('br').click();
        document.getElementById('copy').click();
    });
    const withBr = (await output(page)).replace(/\n/g, '\r\n');
    assert.match(withBr, /<br/);
    assert.equal(await clipboardOnceCopied(page), withBr);
    // Two copies of one result (a double click) take it from the worker once.
    await page.click('#encode-hex');
    const hex = (await output(page)).replace(/\n/g, '\r\n');
    await page.evaluate(() => {
        document.getElementById('copy').click();
        document.getElementById('copy').click();
    });
    assert.equal(await clipboardOnceCopied(page), hex);
});

// Pixels of a PNG file, decoded by the browser in a blank page: the alpha of each, and the
// colours of the solid ones.
async function pngPixels(base64) {
    const reader = await browser.newPage();
    try {
        return await reader.evaluate(async (png) => {
            const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
            const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            const context = canvas.getContext('2d');
            context.drawImage(bitmap, 0, 0);
            const { data } = context.getImageData(0, 0, bitmap.width, bitmap.height);
            const solid = new Set();
            for (let i = 0; i < data.length; i += 4) {
                if (data[i + 3] === 255)
                    solid.add(`${data[i]},${data[i + 1]},${data[i + 2]}`);
            }
            return { width: bitmap.width, height: bitmap.height, alpha: Array.from(data.filter((_, i) => i % 4 === 3)),
                solid: [...solid] };
        }, base64);
    } finally {
        await reader.close();
    }
}

// The picture the page saves on a click of 画像作成, as { name, base64 }: in Chromium the
// downloaded file; in Firefox the blob given to the link, whose click is kept from downloading.
async function savedPicture(t, page) {
    if (inChromium) {
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'entiform-png-'));
        t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
        const cdp = await page.createCDPSession();
        await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
        const finished = new Promise((resolve) => cdp.on('Browser.downloadProgress',
            (event) => event.state === 'completed' && resolve()));
        await page.click('#picture');
        await finished;
        await cdp.detach();
        const [name] = fs.readdirSync(folder);
        return { name, base64: fs.readFileSync(path.join(folder, name)).toString('base64') };
    }
    await page.evaluate(() => {
        const create = URL.createObjectURL;
        URL.createObjectURL = (blob) => {
            window.savedBlob = blob;
            return create.call(URL, blob);
        };
        HTMLAnchorElement.prototype.click = function save() {
            window.savedName = this.download;
        };
    });
    await page.click('#picture');
    await page.waitForFunction(() => window.savedName);
    return page.evaluate(async () => {
        const bytes = new Uint8Array(await window.savedBlob.arrayBuffer());
        let binary = '';
        for (const byte of bytes)
            binary += String.fromCharCode(byte);
        const picture = { name: window.savedName, base64: btoa(binary) };
        window.savedName = null;
        return picture;
    });
}

test('the picture: address.png with every line on a transparent ground', async (t) => {
    const page = await cleanPage(t);
    await paste(page, 'first line\n日本語の行\n\nlast 😀');
    const picture = await savedPicture(t, page);
    assert.equal(picture.name, 'address.png');
    assert.equal(await status(page), 'Saved address.png');
    const { width, height, alpha } = await pngPixels(picture.base64);
    assert.ok(width > 50 && height > 60, `${width} x ${height}`);
    // Rows with ink, in runs: one run for each line that is not empty.
    const inked = Array.from({ length: height }, (_, y) => alpha.slice(y * width, (y + 1) * width).some((a) => a > 0));
    const runs = inked.filter((ink, y) => ink && !inked[y - 1]).length;
    assert.equal(runs, 3);
    assert.equal(alpha[0], 0, 'the ground is transparent');
    assert.ok(alpha.includes(255), 'solid ink');
    assert.ok(alpha.some((a) => a > 0 && a < 255), 'smooth edges, in true alpha');
    // No input, no picture.
    await page.click('#clear');
    await page.click('#picture');
    assert.equal(await status(page), 'There is no input');
});

test('the preview loads nothing and lets only a mail link leave', async () => {
    const { page, seen } = await openPage(browser);
    const hostile = [
        '<img src="http://example.com/i.png"><img src="data:image/png;base64,iVBORw0KGgo=">',
        '<link rel="stylesheet" href="http://example.com/s.css">',
        '<style>@import url(http://example.com/i.css); @font-face { font-family: f; src: url(http://example.com/f.woff); }',
        'body { background: url(http://example.com/b.png); font-family: f; }</style>',
        '<meta http-equiv="refresh" content="0;url=http://example.com/r">',
        '<iframe src="http://example.com/f"></iframe><object data="http://example.com/o"></object>',
        '<video poster="http://example.com/p.png" src="http://example.com/v.mp4"></video>',
        '<form action="http://example.com/f"><button id="submit">go</button></form>',
        '<a id="http" href="http://example.com/">http</a> <a id="file" href="file:///etc/passwd">file</a>',
        '<a id="js" href="javascript:parent.document.title=1">js</a> <a id="custom" href="web+entiform:x">custom</a>',
        '<a id="blank" target="_blank" href="http://example.com/b">blank</a> <a id="top" target="_top" href="http://example.com/t">top</a>',
        '<a id="mail" href="&#109;ailto:info@example.jp">mail</a>',
    ].join('\n');
    // Made by decoding, as a user would write markup to look at.
    await paste(page, hostile.replace(/&/g, '&amp;').replace(/</g, '&lt;'));
    await page.click('#decode');
    await page.click('#show-preview');
    const frame = await (await page.$('#preview')).contentFrame();
    await frame.waitForSelector('#mail');
    const tabs = () => browser.targets().filter((target) => target.type() === 'page').length;
    const tabsBefore = tabs();
    for (const id of ['http', 'file', 'js', 'custom', 'blank', 'top', 'submit'])
        await frame.click(`#${id}`);
    await frame.click('#http', { button: 'middle' });
    assert.equal(page.url(), pageUrl());
    assert.equal(frame.url(), 'about:srcdoc');
    assert.equal(await page.title(), 'Entiform');
    assert.equal(tabs(), tabsBefore, 'no window opened');
    assert.deepEqual(await seen.sent(), [], 'requests before the mail link');
    await frame.click('#mail');
    await page.waitForFunction(() => true);
    // Firefox tells its driver of no mailto: load.
    if (inChromium)
        assert.deepEqual(await seen.sent(), ['mailto:info@example.jp']);
    assert.equal(page.url(), pageUrl());
    assert.deepEqual(seen.errors.filter((e) => !/Content[- ]Security[- ]Policy|sandbox/i.test(e)), []);
    await page.close();
});

test('Japanese or English by the browser language, and the switch', async () => {
    for (const [language, caption, lang] of [['ja', '10進変換', 'ja'], ['fr-FR,ja', '10進変換', 'ja'],
        ['en-US', 'Decimal', 'en'], ['de-DE', 'Decimal', 'en']]) {
        const own = await launchBrowser({ language });
        try {
            const { page, seen } = await openPage(own);
            assert.deepEqual(await page.evaluate(() => [document.querySelector('#encode-decimal span').textContent,
                document.documentElement.lang]), [caption, lang], language);
            if (lang === 'ja') {
                assert.equal(await page.$eval('#br + span', (e) => e.textContent), '改行は<br>に変換');
                assert.deepEqual(await page.$$eval('#wrap option', (o) => o.slice(1).map((e) => e.textContent)), [
                    '<a>タグのリンクに変換', '<a>タグのメールリンクに変換',
                    'JavaScriptのリンクに変換', 'JavaScriptのメールリンクに変換']);
                await paste(page, 'あ');
                assert.equal(await status(page), '変換結果 8 文字');
                await page.click('input[name=language][value=en]');
                assert.equal(await page.$eval('#copy', (e) => e.textContent), 'Copy');
                assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
            }
            assert.deepEqual(seen.errors, []);
        } finally {
            await own.close();
        }
    }
});

// The note under a held input, once its characters are counted.
async function heldNote(page) {
    await page.waitForFunction(() => document.getElementById('input-note').textContent !== '');
    return page.$eval('#input-note', (e) => e.textContent);
}

test('a large paste is held: the boxes show its start, copy takes all of it', async (t) => {
    const page = await cleanPage(t);
    const line = 'large 大きい 😀\n';
    const text = line.repeat(10000);
    await paste(page, text);
    assert.equal(await page.$eval('#input', (e) => e.readOnly), true);
    assert.match(await heldNote(page), /120,000 pasted characters/);
    const expected = '&#108;&#97;&#114;&#103;&#101;&#32;&#22823;&#12365;&#12356;&#32;&#128512;\r\n'.repeat(10000);
    assert.match(await status(page), new RegExp(`^Result: ${expected.length.toLocaleString('en')} characters \\(the first`));
    assert.ok(expected.replace(/\r\n/g, '\n').startsWith(await output(page)));
    assert.equal(await copied(page), expected);
    // The held text is what the other commands take too, until a clear.
    await page.click('#encode-hex');
    assert.match(await output(page), /^&#x6C;&#x61;/);
    await page.click('#clear');
    assert.deepEqual(await page.evaluate(() => [document.getElementById('input').readOnly,
        document.getElementById('input-note').textContent]), [false, '']);
});

// Copy's refusal, as the status says it; the clipboard keeps what it had.
async function refusedCopy(page) {
    await page.click('#copy');
    return status(page);
}

test('a failed conversion clears the result; copy, preview and picture say why', async (t) => {
    const page = await cleanPage(t);
    await paste(page, 'info@example.jp');
    await page.click('#encode-hex');
    await page.click('#show-preview');
    await page.click('#mix');
    await page.type('#seed', '12a');
    await page.keyboard.press('Tab');
    await nextFrame(page);
    const badSeed = 'The seed is a whole number from 0 to 18446744073709551615';
    assert.deepEqual([await output(page), await status(page)], ['', badSeed]);
    // Typing goes on failing, and nothing made before is given out.
    await page.focus('#input');
    await page.keyboard.type(' other');
    await nextFrame(page);
    assert.equal(await output(page), '');
    for (const button of ['#copy', '#show-preview', '#picture']) {
        await page.$eval('#status', (e) => { e.textContent = ''; });
        await page.click(button);
        assert.equal(await status(page), badSeed, button);
        assert.equal(await page.$eval('#status', (e) => e.className), 'error', button);
    }
    assert.match(await page.$eval('#preview', (e) => e.srcdoc), /info@|&#x69;/, 'the preview is the one shown before');
    // The reason follows the language switch.
    await page.click('input[name=language][value=ja]');
    assert.equal(await status(page), 'シードは0から18446744073709551615までの整数です');
    await page.click('input[name=language][value=en]');
    // A script wrap refused likewise, until a conversion succeeds.
    await page.$eval('#seed', (e) => { e.value = '12'; });
    await paste(page, 'a\nb');
    await page.select('#wrap', '3');
    await page.click('#encode-decimal');
    assert.match(await refusedCopy(page), /^A text with a line break/);
    await page.select('#wrap', '1');
    await nextFrame(page);
    assert.match(await copied(page), /^<a href="/);
});

// Page options that put patch before the worker's script (the worker is made from a blob).
function workerPatched(patch) {
    return {
        setup: `(() => {
            const PageBlob = Blob;
            window.Blob = class extends PageBlob {
                constructor(parts, options) {
                    const patched = options && options.type === 'text/javascript';
                    super(patched ? [${JSON.stringify(patch + '\n')}, ...parts] : parts, options);
                }
            };
        })()`,
    };
}

// Past the engine's longest string, Chromium's decoder gives an empty text, and string work
// throws a RangeError: the worker is made to do so here (its script's start patched), for a
// wrap (whose result is a string there) and for plain references (the UTF-8 way).
test('a result too long for a string is "too long", with the limit; the input stays', async (t) => {
    const cases = [
        ['an empty decoded text', 'TextDecoder.prototype.decode = () => "";', '1'],
        ['a RangeError', 'String.prototype.isWellFormed = () => { throw new RangeError("Invalid string length"); };', '0'],
    ];
    for (const [what, patch, wrap] of cases) {
        const page = await cleanPage(t, workerPatched(patch));
        await paste(page, 'abc');
        await page.select('#wrap', wrap);
        await page.keyboard.press('F1');
        assert.deepEqual([await page.$eval('#input', (e) => e.value), await output(page), await status(page)],
            ['abc', '', 'The result would be too long: at most 536,870,888 characters'], what);
        assert.match(await refusedCopy(page), /too long/, what);
    }
});

// The worker hands the whole result over when Copy or the preview needs it; when it has no
// memory for that, the page says so and refuses, instead of copying nothing as a success.
test('a result the worker cannot hand over is refused, not copied empty', async (t) => {
    const patch = 'Uint8Array.prototype.slice = () => { throw new RangeError("Array buffer allocation failed"); };';
    const page = await cleanPage(t, workerPatched(patch));
    await paste(page, 'abc');
    await page.keyboard.press('F1');
    assert.equal(await output(page), '&#97;&#98;&#99;');
    await page.click('#copy'); // refused once the worker has answered
    await page.waitForFunction(() => document.getElementById('status').textContent
        === 'Not enough memory for this conversion', { timeout: 10000 });
    assert.equal(await output(page), '');
    assert.equal(await refusedCopy(page), 'Not enough memory for this conversion');
});

test('text held however it comes: drop, beforeinput, undo; a refused key says why', async (t) => {
    const page = await cleanPage(t);
    const text = 'held 😀\n'.repeat(10000); // 80,000 units, 70,000 characters
    const ways = {
        drop: (value) => {
            const dataTransfer = new DataTransfer();
            dataTransfer.setData('text/plain', value);
            const input = document.getElementById('input');
            if (input.dispatchEvent(new DragEvent('drop', { dataTransfer, bubbles: true, cancelable: true }))) {
                input.value = value;
                input.dispatchEvent(new InputEvent('input', { inputType: 'insertFromDrop' }));
            }
        },
        beforeinput: (value) => {
            const input = document.getElementById('input');
            const event = new InputEvent('beforeinput', { inputType: 'insertReplacementText', data: value, bubbles: true, cancelable: true });
            if (input.dispatchEvent(event)) {
                input.value = value;
                input.dispatchEvent(new InputEvent('input', { inputType: 'insertReplacementText' }));
            }
        },
        undo: (value) => {
            const input = document.getElementById('input');
            input.value = value;
            input.dispatchEvent(new InputEvent('input', { inputType: 'historyUndo' }));
        },
    };
    for (const [way, enter] of Object.entries(ways)) {
        await page.click('#clear');
        await page.evaluate(enter, text);
        await nextFrame(page);
        assert.deepEqual(await page.$eval('#input', (e) => [e.readOnly, e.value.length]), [true, 8192], way);
        assert.match(await heldNote(page), /70,000 pasted characters/, way);
        assert.match(await status(page), /^Result: 400,000 characters/, way);
    }
    await page.focus('#input');
    await page.keyboard.type('x');
    assert.equal(await status(page), 'This large input cannot be edited: clear it to edit');
});

// WCAG's contrast of two CSS colours rgb(...) as computed.
function contrast(a, b) {
    const luminance = (color) => {
        const [r, g, bl] = color.match(/[\d.]+/g).slice(0, 3).map((v) => {
            const c = Number(v) / 255;
            return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
    };
    const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (high + 0.05) / (low + 0.05);
}

// What axe-core finds on the page as it stands (its preview frame left out), as "rule: nodes".
async function axeViolations(page) {
    await page.evaluate(fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
    return page.evaluate(async () => {
        const { violations } = await window.axe.run(document, { iframes: false });
        return violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    });
}

// A page in the colour scheme asked: Chromium's emulated, Firefox's own browser with it.
async function pageInScheme(t, scheme) {
    if (inChromium) {
        const page = await cleanPage(t);
        await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
        return page;
    }
    const own = await launchBrowser({ colorScheme: scheme });
    t.after(() => own.close());
    const { page, seen } = await openPage(own);
    t.after(() => assert.deepEqual(seen.errors, []));
    return page;
}

test('dark and light: the picture in black or the colour picked, the error text readable', async (t) => {
    for (const scheme of ['dark', 'light']) {
        const page = await pageInScheme(t, scheme);
        assert.equal(await page.evaluate(() => matchMedia('(prefers-color-scheme: dark)').matches), scheme === 'dark');
        await paste(page, 'a\nb');
        await page.select('#wrap', '3');
        await page.click('#encode-decimal');
        const [color, ground] = await page.evaluate(() => [getComputedStyle(document.getElementById('status')).color,
            getComputedStyle(document.documentElement).backgroundColor]);
        assert.ok(contrast(color, ground) >= 4.5, `${scheme}: ${color} on ${ground}`);
        assert.deepEqual(await axeViolations(page), [], scheme);
        await page.select('#wrap', '0');
        await page.click('#encode-decimal');
        assert.deepEqual((await pngPixels((await savedPicture(t, page)).base64)).solid, ['0,0,0'], scheme);
        await page.$eval('#picture-color', (e) => { e.value = '#ff0000'; });
        assert.deepEqual((await pngPixels((await savedPicture(t, page)).base64)).solid, ['255,0,0'], scheme);
    }
});

test('SVG links in the preview go nowhere but to a mail address', async () => {
    const { page, seen } = await openPage(browser);
    const svg = '<svg xmlns:xlink="http://www.w3.org/1999/xlink" width="300" height="90">'
        + '<a id="svg-href" href="http://example.com/s"><rect width="300" height="30"/></a>'
        + '<a id="svg-xlink" xlink:href="http://example.com/x"><rect y="30" width="300" height="30"/></a>'
        + '<a id="svg-mail" xlink:href=" mailto:svg@example.jp"><rect y="60" width="300" height="30"/></a></svg>';
    await paste(page, svg.replace(/&/g, '&amp;').replace(/</g, '&lt;'));
    await page.click('#decode');
    await page.click('#show-preview');
    const frame = await (await page.$('#preview')).contentFrame();
    await frame.waitForSelector('#svg-mail');
    for (const id of ['svg-href', 'svg-xlink'])
        await frame.click(`#${id}`);
    await nextFrame(page);
    assert.equal(frame.url(), 'about:srcdoc');
    assert.equal(page.url(), pageUrl());
    assert.deepEqual(await seen.sent(), [], 'requests before the mail link');
    await frame.click('#svg-mail');
    await page.waitForFunction(() => true);
    if (inChromium)
        assert.deepEqual(await seen.sent(), ['mailto:svg@example.jp']);
    assert.equal(frame.url(), 'about:srcdoc');
    assert.equal(page.url(), pageUrl());
    await page.close();
});

test('the preview: F1 and F2 in it, its focus shown', async (t) => {
    const page = await cleanPage(t);
    await paste(page, '<a href="#">a</a>'.replace(/</g, '&lt;'));
    await page.click('#decode');
    await page.click('#show-preview');
    const frame = await (await page.$('#preview')).contentFrame();
    await frame.waitForSelector('a');
    await frame.focus('a');
    assert.notEqual(await page.$eval('#preview', (e) => getComputedStyle(e).outlineStyle), 'none');
    await page.keyboard.press('F2');
    assert.match(await output(page), /^&#x26;&#x6C;/);
    await page.keyboard.press('F1');
    assert.match(await output(page), /^&#38;&#108;/);
    assert.equal(frame.url(), 'about:srcdoc');
});

test('keys on the buttons, options wrapping with their labels, the page font in the select', async (t) => {
    const page = await cleanPage(t);
    assert.deepEqual(await page.$$eval('#commands button', (buttons) => buttons.slice(0, 2).map((b) => b.textContent)),
        ['Decimal F1', 'Hexadecimal F2']);
    await page.setViewport({ width: 360, height: 800 });
    const apart = await page.$$eval('#options label[for]', (labels) => labels.map((label) => {
        const [a, b] = [label, document.getElementById(label.htmlFor)].map((e) => e.getBoundingClientRect());
        return Math.abs((a.top + a.bottom) / 2 - (b.top + b.bottom) / 2) > a.height / 2 ? label.htmlFor : null;
    }).filter(Boolean));
    assert.deepEqual(apart, [], 'labels on another line than their controls');
    assert.equal(await page.$eval('#wrap', (e) => getComputedStyle(e).fontFamily),
        await page.evaluate(() => getComputedStyle(document.body).fontFamily));
});

test('a conversion runs in a worker; the next one supersedes it', async (t) => {
    const page = await cleanPage(t);
    // A held paste of 4 MiB, and at once a small one: the small one's result is shown.
    await page.evaluate((text) => {
        window.entiformBig = text;
    }, 'supersede 変換 😀\n'.repeat(1 << 18));
    await page.evaluate(`window.entiformPaste = ${pasteInPage}`);
    await page.evaluate(() => {
        window.entiformPaste(window.entiformBig);
        // The page is busy converting, yet its main thread goes on at once.
        window.entiformBusy = document.body.dataset.busy;
        window.entiformPaste('ab');
    });
    assert.equal(await page.evaluate(() => window.entiformBusy), 'true');
    assert.equal(await output(page), '&#97;&#98;');
    assert.equal(await status(page), 'Result: 10 characters');
    assert.equal(await copied(page), '&#97;&#98;');
});
