// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
'use strict';

// The page's conversions, away from its main thread. The first message brings the wasm's bytes;
// then each { id, convert } gives { id, status, head, codePoints, headCodePoints } with the
// start of the result, which the worker keeps until the next conversion (and then, when asked
// with countInput, { id, inputCodePoints }: the length of a held text), and each
// { id, take: true } gives { id, bytes } (the result's UTF-8, moved) or { id, text }.
(() => {
    let wasmBinary = null;
    let ready = null;
    let kept = null; // { bytes } (ASCII references in the module's memory) or { text }

    const load = () => createEntiformModule({ wasmBinary }).then(entiformConverter);
    const ascii = new TextDecoder('utf-8');

    // The text box's line breaks as the window's CR LF; a held text may have CR LF and CR too.
    const windowText = (text) => text.replace(/\r\n?|\n/g, '\r\n');
    // Characters of a text as the box counts them, a line break being one.
    const boxCodePoints = (text) => entiformCodePoints(text) - (text.match(/\r\n/g) || []).length;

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
        postMessage({ ...answer(convertWith(converter, request), shownUnits), id });
        // The held text's count after the result, which the page shows first.
        if (request.countInput)
            postMessage({ id, inputCodePoints: boxCodePoints(request.text) });
    }

    function answer(made, shownUnits) {
        if (made.status === 3)
            ready = load(); // a module that ran out of memory has stopped
        if (made.status !== 0)
            return { status: made.status };
        if (made.bytes) {
            // ASCII: a unit and a character for each byte.
            if (made.bytes.length > kEntiformMaxResultUnits)
                return { status: 4 };
            kept = { bytes: made.bytes };
            const head = ascii.decode(made.bytes.subarray(0, shownUnits));
            return { status: 0, head, codePoints: made.bytes.length, headCodePoints: head.length };
        }
        kept = { text: made.text };
        const head = entiformHead(made.text, shownUnits);
        return { status: 0, head, codePoints: entiformCodePoints(made.text),
            headCodePoints: entiformCodePoints(head) };
    }

    onmessage = async ({ data }) => {
        if (data.wasmBinary) {
            wasmBinary = data.wasmBinary;
            ready = load();
            await ready;
            postMessage({ ready: true });
        } else if (data.take) {
            try {
                if (kept && kept.bytes) {
                    const bytes = kept.bytes.slice();
                    postMessage({ id: data.id, bytes }, [bytes.buffer]);
                }
                else
                    postMessage({ id: data.id, text: kept ? kept.text : '' });
            } catch {
                // No memory for the copy that would be moved.
                postMessage({ id: data.id, status: 3 });
            }
            kept = null;
        } else {
            try {
                await convert(data);
            } catch (error) {
                // A string past the engine's longest (RangeError), or memory that ran out.
                kept = null;
                postMessage({ id: data.id, status: error instanceof RangeError ? 4 : 3 });
            }
        }
    };
})();
