// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
'use strict';

// The page's conversions, away from its main thread. The first message brings the wasm's bytes;
// then each { id, convert } gives { id, status, head, codePoints, headCodePoints } with the
// start of the result, which the worker keeps until the next conversion, and each
// { id, take: true } gives { id, bytes } (the result's UTF-8, moved) or { id, text }.
(() => {
    let wasmBinary = null;
    let ready = null;
    let kept = null; // { bytes } (ASCII references in the module's memory) or { text }

    const load = () => createEntiformModule({ wasmBinary }).then(entiformConverter);
    const ascii = new TextDecoder('utf-8');

    // The text box's LF as the window's CR LF.
    const windowText = (text) => text.replace(/\n/g, '\r\n');

    function convertWith(converter, { action, text, options, seed }) {
        if (action === 'decode')
            return converter.decode(windowText(text));
        if (seed !== null)
            return converter.encodeMixed(windowText(text), seed, options);
        const radix = action === 'hex' ? 16 : 10;
        if (options.wrap === 0) {
            const made = converter.encodeBytes(text, { radix, br: options.br });
            if (made)
                return made;
        }
        return converter.encode(windowText(text), { ...options, radix });
    }

    async function convert({ id, convert: request, shownUnits }) {
        kept = null;
        const converter = await ready;
        const made = convertWith(converter, request);
        if (made.status === 3)
            ready = load(); // a module that ran out of memory has stopped
        if (made.status !== 0)
            return { id, status: made.status };
        if (made.bytes) {
            // ASCII: a unit and a character for each byte.
            if (made.bytes.length > kEntiformMaxResultUnits)
                return { id, status: 4 };
            kept = { bytes: made.bytes };
            const head = ascii.decode(made.bytes.subarray(0, shownUnits));
            return { id, status: 0, head, codePoints: made.bytes.length, headCodePoints: head.length };
        }
        kept = { text: made.text };
        const head = entiformHead(made.text, shownUnits);
        return { id, status: 0, head, codePoints: entiformCodePoints(made.text),
            headCodePoints: entiformCodePoints(head) };
    }

    onmessage = async ({ data }) => {
        if (data.wasmBinary) {
            wasmBinary = data.wasmBinary;
            ready = load();
            await ready;
            postMessage({ ready: true });
        } else if (data.take) {
            if (kept && kept.bytes) {
                const bytes = kept.bytes.slice();
                postMessage({ id: data.id, bytes }, [bytes.buffer]);
            }
            else
                postMessage({ id: data.id, text: kept ? kept.text : '' });
            kept = null;
        } else {
            postMessage(await convert(data));
        }
    };
})();
