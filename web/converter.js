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

    return {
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

if (typeof module === 'object' && module.exports)
    module.exports = { entiformConverter, kEntiformMaxResultUnits };
