// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
'use strict';

// The module's conversions on JavaScript strings, UTF-16 in and out, so that lone surrogates
// reach the encoder as they are. Each gives { status, text }: status 0 is success, 1 a script
// wrap of a text with a line break, 2 a wrong argument, 3 memory ran out, 4 the result is longer
// than the browser's longest string (kEntiformMaxResultUnits in V8).
const kEntiformMaxResultUnits = 2 ** 29 - 24;

function entiformConverter(module, resultDecoder = new TextDecoder('utf-16le')) {
    // A decoder past the browser's longest string gives an empty or short text (Chromium) or
    // throws a RangeError (Firefox), never the result.
    function resultText(data, length) {
        try {
            const text = resultDecoder.decode(module.HEAPU16.subarray(data, data + length));
            return text.length === length ? { status: 0, text } : { status: 4, text: '' };
        } catch (error) {
            if (error instanceof RangeError)
                return { status: 4, text: '' };
            throw error;
        }
    }

    function run(convert, text) {
        let input = 0;
        try {
            input = module._entiform_alloc(text.length);
            if (!input)
                return { status: 3, text: '' };
            const units = module.HEAPU16; // after the allocation, which may grow the memory
            const at = input >>> 1;
            for (let i = 0; i < text.length; ++i)
                units[at + i] = text.charCodeAt(i);
            const status = convert(input, text.length);
            if (status !== 0)
                return { status, text: '' };
            const data = module._entiform_result_data() >>> 1;
            const length = module._entiform_result_length();
            return resultText(data, length);
        } catch (error) {
            // An allocation the module cannot make aborts it.
            return { status: 3, text: '', error };
        } finally {
            if (input)
                module._entiform_free(input);
        }
    }

    const utf8 = new TextEncoder();

    // The UTF-8 way of encode for a well-formed text: the text written straight into the
    // module's memory, and the result as bytes there, seen until the module's next call.
    function encodeBytes(text, radix, br) {
        let input = 0;
        try {
            const room = text.length * 3;
            input = module._entiform_alloc_bytes(room);
            if (!input)
                return { status: 3, bytes: null };
            const { written } = utf8.encodeInto(text, module.HEAPU8.subarray(input, input + room));
            const status = module._entiform_encode_utf8(input, written, radix, br ? 1 : 0);
            if (status !== 0)
                return { status, bytes: null };
            const data = module._entiform_bytes_data();
            return { status, bytes: module.HEAPU8.subarray(data, data + module._entiform_bytes_length()) };
        } catch (error) {
            return { status: 3, bytes: null, error };
        } finally {
            if (input)
                module._entiform_free(input);
        }
    }

    return {
        // The references of text as ASCII bytes ({ status, bytes }, a view of the module's
        // memory until its next call), as encode gives them for the text with its LF line
        // breaks as CR LF; null for a text with a lone surrogate, which only encode takes.
        encodeBytes(text, { radix = 10, br = false } = {}) {
            return text.isWellFormed() ? encodeBytes(text, radix, br) : null;
        },
        // radix 10 or 16; wrap 0 (none) or 1 to 4, as the window's popup numbers them.
        encode(text, { radix = 10, br = false, wrap = 0 } = {}) {
            return run((p, n) => module._entiform_encode(p, n, radix, br ? 1 : 0, wrap), text);
        },
        // seed: a BigInt from 0 to 2^64 - 1.
        encodeMixed(text, seed, { br = false, wrap = 0 } = {}) {
            const low = Number(seed & 0xFFFFFFFFn) | 0;
            const high = Number((seed >> 32n) & 0xFFFFFFFFn) | 0;
            return run((p, n) => module._entiform_encode_mixed(p, n, br ? 1 : 0, wrap, low, high), text);
        },
        decode(text) {
            return run((p, n) => module._entiform_decode(p, n), text);
        },
    };
}

// The first units UTF-16 units of a text, not cutting a surrogate pair.
function entiformHead(text, units) {
    if (text.length <= units)
        return text;
    const code = text.charCodeAt(units - 1);
    return text.slice(0, code >= 0xD800 && code < 0xDC00 ? units - 1 : units);
}

// Characters as a person counts them: code points, a surrogate pair being one.
function entiformCodePoints(text) {
    if (!/[\uD800-\uDBFF]/.test(text))
        return text.length;
    let count = text.length;
    for (let i = 0; i + 1 < text.length; ++i) {
        const code = text.charCodeAt(i);
        if (code >= 0xD800 && code < 0xDC00) {
            const next = text.charCodeAt(i + 1);
            if (next >= 0xDC00 && next < 0xE000) {
                --count;
                ++i;
            }
        }
    }
    return count;
}

if (typeof module === 'object' && module.exports)
    module.exports = { entiformConverter, entiformHead, entiformCodePoints, kEntiformMaxResultUnits };
