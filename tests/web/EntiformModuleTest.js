// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// The module's C interface through the page's converter, under node.
// Usage: node --test EntiformModuleTest.js  with ENTIFORM_MODULE set to entiform_module.js.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { entiformConverter, kEntiformMaxResultUnits } = require(path.join(__dirname, '../../web/converter.js'));

const modulePath = process.env.ENTIFORM_MODULE;
const wasmBinary = fs.readFileSync(modulePath.replace(/\.js$/, '.wasm'));
const ready = require(modulePath)({ wasmBinary }).then(entiformConverter);
const mailtoDecimal = '&#109;&#97;&#105;&#108;&#116;&#111;&#58;';

test('encodes as the window does', async () => {
    const converter = await ready;
    const cases = [
        ['', {}, ''],
        ['A', {}, '&#65;'],
        ['A', { radix: 16 }, '&#x41;'],
        ['あ😀', {}, '&#12354;&#128512;'],
        ['\u{10FFFF}', { radix: 16 }, '&#x10FFFF;'],
        // Lone surrogates and lone CR or LF are references of their own; CR LF stays a break.
        ['\uD800x\uDC00', {}, '&#55296;&#120;&#56320;'],
        ['a\r\nb', {}, '&#97;\r\n&#98;'],
        ['a\r\nb', { br: true }, '&#97;<br>\r\n&#98;'],
        ['\r\n\r\n', { radix: 16, br: true }, '<br>\r\n<br>\r\n'],
        ['a\nb\r', {}, '&#97;&#10;&#98;&#13;'],
    ];
    for (const [text, options, expected] of cases)
        assert.deepEqual(converter.encode(text, options), { status: 0, text: expected }, text);
});

test('wraps in the four forms', async () => {
    const converter = await ready;
    const e = '&#97;&#98;';
    const script = (prefix) => '<script Language = "JavaScript">\r\ns1="&#97;";\r\ns2="&#98;";\r\n'
        + `document.write('<a href="${prefix}'+s1+s2+'">'+s1+s2+'</a>');\r\n</script>`;
    const cases = [
        [1, `<a href="${e}">${e}</a>`],
        [2, `<a href="${mailtoDecimal}${e}">${e}</a>`],
        [3, script('')],
        [4, script(mailtoDecimal)],
    ];
    for (const [wrap, expected] of cases)
        assert.deepEqual(converter.encode('ab', { wrap }), { status: 0, text: expected }, `wrap ${wrap}`);
});

test('refuses what it cannot make', async () => {
    const converter = await ready;
    assert.equal(converter.encode('a\r\nb', { wrap: 3 }).status, 1);
    assert.equal(converter.encodeMixed('a\r\nb', 1n, { wrap: 4 }).status, 1);
    assert.equal(converter.encode('a', { radix: 8 }).status, 2);
    assert.equal(converter.encode('a', { wrap: 5 }).status, 2);
    // A line break in a link is fine.
    assert.equal(converter.encode('a\r\nb', { wrap: 2 }).status, 0);
});

test('mixes reproducibly, each reference in one radix or the other', async () => {
    const converter = await ready;
    const text = 'info@example.jp 日本語😀\r\n'.repeat(20);
    const first = converter.encodeMixed(text, 42n).text;
    assert.equal(converter.encodeMixed(text, 42n).text, first);
    assert.notEqual(converter.encodeMixed(text, 43n).text, first);
    assert.notEqual(converter.encodeMixed(text, 1n << 63n).text, converter.encodeMixed(text, 0n).text);
    // Read back, the mix is the text; both radixes occur.
    assert.equal(converter.decode(first).text, text);
    assert.match(first, /&#x[0-9A-F]+;/);
    assert.match(first, /&#[0-9]+;/);
    const br = converter.encodeMixed('a\r\nb', 7n, { br: true }).text;
    assert.match(br, /^&#x?[0-9A-F]+;<br>\r\n&#x?[0-9A-F]+;$/);
});

test('mixed wraps take the encoded "mailto:" from the mix', async () => {
    const converter = await ready;
    const wrapped = converter.encodeMixed('ab', 9n, { wrap: 2 }).text;
    const [, href, shown] = wrapped.match(/^<a href="([^"]*)">([^<]*)<\/a>$/);
    assert.equal(converter.decode(href).text, 'mailto:ab');
    assert.ok(href.endsWith(shown));
});

test('decodes references back to text', async () => {
    const converter = await ready;
    const cases = [
        ['&#65;&#x42;&#x1F600;', 'AB😀'],
        ['&amp;amp &lt;b&gt; &copy &notit;', '&amp <b> © ¬it;'],
        ['&#0;&#xD800;&#x110000;', '\uFFFD\uFFFD\uFFFD'],
        ['&#128;&#x9F;', '€Ÿ'],
        ['plain あ', 'plain あ'],
        ['\uD800&#65;', '\uFFFDA'],
        ['&#65', 'A'],
    ];
    for (const [text, expected] of cases)
        assert.deepEqual(converter.decode(text), { status: 0, text: expected }, text);
});

test('round trips a large text', async () => {
    const converter = await ready;
    const text = 'Entiform 変換 😀\r\n'.repeat(1 << 16);
    for (const radix of [10, 16]) {
        const encoded = converter.encode(text, { radix });
        assert.equal(encoded.status, 0);
        assert.equal(converter.decode(encoded.text).text, text);
    }
});

test('a module that aborts (memory ran out) gives status 3 and frees the input', async () => {
    const freed = [];
    const aborting = {
        HEAPU16: new Uint16Array(64),
        _entiform_alloc: () => 16,
        _entiform_free: (p) => freed.push(p),
        _entiform_encode: () => { throw new WebAssembly.RuntimeError('Aborted(OOM)'); },
    };
    const converter = entiformConverter(aborting);
    const made = converter.encode('abc');
    assert.equal(made.status, 3);
    assert.equal(made.text, '');
    assert.deepEqual(freed, [16]);
    assert.deepEqual(entiformConverter({ ...aborting, _entiform_alloc: () => 0 }).encode('a'),
        { status: 3, text: '' });
});

// Past the longest string a browser makes, Chromium's decoder gives an empty text and Firefox's
// throws: either is "too long", never an empty result.
test('a result longer than the longest string gives status 4', async () => {
    const converter = await ready;
    const decoders = [
        ['empty', { decode: () => '' }],
        ['short', { decode: (units) => 'x'.repeat(units.length - 1) }],
        ['throws', { decode: () => { throw new RangeError('Invalid string length'); } }],
    ];
    const module = await require(modulePath)({ wasmBinary });
    for (const [name, decoder] of decoders)
        assert.deepEqual(entiformConverter(module, decoder).encode('ab'), { status: 4, text: '' }, name);
    assert.deepEqual(converter.encode('ab'), { status: 0, text: '&#97;&#98;' });
    assert.equal(kEntiformMaxResultUnits, 2 ** 29 - 24);
});

// The UTF-8 way gives encode's references for the text with CR LF line breaks, byte for byte.
test('encodeBytes is encode for well-formed texts, as ASCII bytes', async () => {
    const converter = await ready;
    const pieces = ['a', 'Z', ' ', '\n', '\n\n', '&', '<', 'é', 'あ', '漢', '😀', '\u{10FFFF}', '\0', '\u{7F}', '\u{80}', '\uFFFD'];
    let seed = 7;
    const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
    const texts = ['', 'info@example.jp', 'a\nb\n', 'Entiform 変換 😀\n'.repeat(5000)];
    for (let i = 0; i < 200; ++i)
        texts.push(Array.from({ length: Math.floor(random() * 40) }, () => pieces[Math.floor(random() * pieces.length)]).join(''));
    for (const text of texts) {
        for (const options of [{}, { radix: 16 }, { br: true }, { radix: 16, br: true }]) {
            const made = converter.encodeBytes(text, options);
            assert.equal(made.status, 0);
            assert.equal(Buffer.from(made.bytes).toString('latin1'),
                converter.encode(text.replace(/\n/g, '\r\n'), options).text, JSON.stringify([text, options]));
        }
    }
    assert.equal(converter.encodeBytes('a\uD800'), null);
});
