// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
'use strict';

(() => {
    const $ = (id) => document.getElementById(id);
    const input = $('input');
    const output = $('output');
    const status = $('status');
    const brBox = $('br');
    const wrapList = $('wrap');
    const mixBox = $('mix');
    const seedField = $('seed');
    const preview = $('preview');
    const inputNote = $('input-note');

    let texts = entiformTexts.ja;
    let converter = null;
    // The last conversion asked for ('decimal', 'hex' or 'decode'), done again when the input
    // or an option changes.
    let action = 'decimal';
    let pending = 0;
    // The result as made, with its CR LF line breaks, which the output box would give as LF.
    let result = '';
    // A pasted text too large for the input box, whose layout of megabytes takes seconds: the
    // box shows its start, read-only, until it is cleared. The output box shows the start of a
    // large result; copy and preview take all of it.
    const kHeldUnits = 65536;
    const kShownUnits = 8192;
    let held = null;

    const wasmBinary = Uint8Array.from(atob(kEntiformWasm), (c) => c.charCodeAt(0));
    function loadModule() {
        converter = null;
        return createEntiformModule({ wasmBinary }).then((module) => {
            converter = entiformConverter(module);
        });
    }

    function showStatus(message, isError = false) {
        status.textContent = message;
        status.classList.toggle('error', isError);
    }

    function setLanguage(language) {
        texts = entiformTexts[language];
        document.documentElement.lang = language;
        for (const element of document.querySelectorAll('[data-text]'))
            element.textContent = texts[element.dataset.text];
        for (const element of document.querySelectorAll('[data-title]'))
            element.title = texts[element.dataset.title];
        for (const element of document.querySelectorAll('[data-label]'))
            element.setAttribute('aria-label', texts[element.dataset.label]);
        for (const radio of document.querySelectorAll('input[name=language]'))
            radio.checked = radio.value === language;
        showHeldNote();
    }

    // The text area gives LF line breaks; the window's text has CR LF.
    const windowText = (text) => text.replace(/\n/g, '\r\n');

    // The first kShownUnits units of a text, not cutting a surrogate pair.
    function head(text) {
        if (text.length <= kShownUnits)
            return text;
        const code = text.charCodeAt(kShownUnits - 1);
        return text.slice(0, code >= 0xD800 && code < 0xDC00 ? kShownUnits - 1 : kShownUnits);
    }

    function showHeldNote() {
        inputNote.textContent = held === null ? '' : texts.heldInput(held.length);
    }

    function holdInput(text) {
        held = text;
        input.value = head(text);
        input.readOnly = true;
        showHeldNote();
        run(action);
    }

    function releaseInput() {
        held = null;
        input.readOnly = false;
        showHeldNote();
    }

    // A paste that would make the input larger than the box shows is held instead.
    function pasteInput(event) {
        const pasted = event.clipboardData && event.clipboardData.getData('text/plain');
        if (!pasted || held !== null)
            return;
        // As the box would have it: its line breaks are LF.
        const whole = input.value.slice(0, input.selectionStart) + pasted.replace(/\r\n?/g, '\n')
            + input.value.slice(input.selectionEnd);
        if (whole.length <= kHeldUnits)
            return;
        event.preventDefault();
        holdInput(whole);
    }

    function mixSeed() {
        const field = seedField.value.trim();
        if (field === '') {
            const halves = crypto.getRandomValues(new Uint32Array(2));
            return (BigInt(halves[1]) << 32n) | BigInt(halves[0]);
        }
        if (!/^[0-9]+$/.test(field) || BigInt(field) >= 1n << 64n)
            return null;
        return BigInt(field);
    }

    function convert() {
        pending = 0;
        if (!converter)
            return;
        const text = windowText(held ?? input.value);
        let made;
        if (action === 'decode') {
            made = converter.decode(text);
        } else {
            const options = { br: brBox.checked, wrap: Number(wrapList.value) };
            if (mixBox.checked) {
                const seed = mixSeed();
                if (seed === null) {
                    showStatus(texts.badSeed, true);
                    return;
                }
                made = converter.encodeMixed(text, seed, options);
            } else {
                made = converter.encode(text, { ...options, radix: action === 'hex' ? 16 : 10 });
            }
        }
        result = made.text;
        output.value = head(result);
        if (made.status !== 0) {
            showStatus(made.status === 1 ? texts.lineBreakInScript : texts.outOfMemory, true);
            // A module that ran out of memory has stopped: the next conversion takes a new one.
            if (made.status === 3)
                loadModule();
            return;
        }
        const length = texts.resultLength(result.length);
        showStatus(result.length > kShownUnits ? `${length} ${texts.shownPart(kShownUnits)}` : length);
    }

    // Typing converts once a frame at most, so that a key is never held up by the one before.
    function convertSoon() {
        if (!pending)
            pending = requestAnimationFrame(convert);
    }

    function run(name) {
        action = name;
        if (pending)
            cancelAnimationFrame(pending);
        convert();
    }

    // The Clipboard API, and where it is refused (a page from file:// may not have it) the copy
    // command, filled by a copy handler.
    function copyOutput() {
        const text = result;
        const done = () => showStatus(texts.copied(text.length));
        const fallback = () => {
            const fill = (event) => {
                event.clipboardData.setData('text/plain', text);
                event.preventDefault();
            };
            document.addEventListener('copy', fill, { once: true, capture: true });
            const copied = document.execCommand('copy');
            document.removeEventListener('copy', fill, { capture: true });
            if (copied)
                done();
            else
                showStatus(texts.copyFailed, true);
        };
        if (navigator.clipboard && navigator.clipboard.writeText)
            navigator.clipboard.writeText(text).then(done, fallback);
        else
            fallback();
    }

    function clearBoth() {
        releaseInput();
        input.value = '';
        result = output.value = '';
        preview.srcdoc = '';
        showStatus(texts.cleared);
        input.focus();
    }

    // The preview loads nothing: its own policy blocks every fetch, its sandbox runs no script,
    // submits no form and follows no refresh, and the page's policy lets it navigate nowhere.
    // A click on a link goes nowhere either, except to a mailto: address.
    const kPreviewHead = '<!DOCTYPE html><meta charset="utf-8"><meta http-equiv="Content-Security-Policy" '
        + 'content="default-src \'none\'; form-action \'none\'; base-uri \'none\'">';

    function showPreview() {
        preview.srcdoc = kPreviewHead + result;
    }

    function guardPreviewLinks() {
        const document = preview.contentDocument;
        if (!document)
            return;
        const stop = (event) => {
            const link = event.target.closest && event.target.closest('a[href], area[href]');
            if (!link)
                return;
            event.preventDefault();
            if (event.type === 'click' && /^mailto:/i.test(link.href))
                window.location.href = link.href;
        };
        document.addEventListener('click', stop, true);
        document.addEventListener('auxclick', stop, true);
        document.addEventListener('dragstart', (event) => event.preventDefault(), true);
    }

    document.addEventListener('keydown', (event) => {
        const command = { F1: 'decimal', F2: 'hex' }[event.key];
        if (!command || event.altKey || event.ctrlKey || event.metaKey)
            return;
        event.preventDefault();
        run(command);
    });

    $('encode-decimal').addEventListener('click', () => run('decimal'));
    $('encode-hex').addEventListener('click', () => run('hex'));
    $('decode').addEventListener('click', () => run('decode'));
    $('copy').addEventListener('click', copyOutput);
    $('clear').addEventListener('click', clearBoth);
    $('picture').addEventListener('click', () => {
        const outcome = entiformSavePicture(held ?? input.value, getComputedStyle(input).color);
        showStatus(texts[outcome], outcome !== 'pictureSaved');
    });
    $('show-preview').addEventListener('click', showPreview);
    preview.addEventListener('load', guardPreviewLinks);
    // A paste is converted at once, typing once a frame.
    input.addEventListener('input', (event) => (event.inputType === 'insertFromPaste' ? run(action) : convertSoon()));
    input.addEventListener('paste', pasteInput);
    for (const control of [brBox, wrapList, mixBox, seedField])
        control.addEventListener('change', convertSoon);
    for (const radio of document.querySelectorAll('input[name=language]'))
        radio.addEventListener('change', () => setLanguage(radio.value));

    setLanguage(entiformPreferredLanguage(navigator.languages));
    showStatus(texts.loading);
    loadModule().then(() => {
        document.body.dataset.ready = 'true';
        showStatus('');
        if (input.value !== '' || held !== null)
            convert();
    });
})();
