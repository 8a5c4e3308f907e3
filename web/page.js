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
    const pictureColor = $('picture-color');

    let texts = entiformTexts.ja;
    // The last conversion asked for ('decimal', 'hex' or 'decode'), done again when the input
    // or an option changes.
    let action = 'decimal';
    let pending = 0;
    // The last result: its length in characters, and the promise of its whole text (with the
    // window's CR LF line breaks, which the output box would give as LF), taken from the worker
    // once.
    let result = null;
    // The conversion under way, a promise of its end.
    let converting = Promise.resolve();
    // Why the last conversion made nothing ({ key, args } of a text), or null after a success:
    // copy, preview and picture refuse with it until a conversion succeeds.
    let failure = null;
    // What the status line says, as { key, args, isError }, said again in a new language.
    let said = null;
    // A pasted text too large for the input box, whose layout of megabytes takes seconds: the
    // box shows its start, read-only, until it is cleared. The output box shows the start of a
    // large result; copy and preview take all of it.
    const kHeldUnits = 65536;
    const kShownUnits = 8192;
    let held = null;

    const conversions = entiformConversions(kEntiformWorkerSource,
        Uint8Array.from(atob(kEntiformWasm), (c) => c.charCodeAt(0)), (count) => {
            heldCodePoints = count;
            showHeldNote();
        });

    const textOf = (key, args) => (typeof texts[key] === 'function' ? texts[key](...args) : texts[key]);

    function renderStatus() {
        status.textContent = said === null ? '' : said.parts.map(({ key, args }) => textOf(key, args)).join(' ');
        status.classList.toggle('error', said !== null && said.isError);
    }

    // The status line: one or more texts by their keys, e.g. say('copied', 12).
    function say(key, ...args) {
        said = key === null ? null : { parts: [{ key, args }], isError: false };
        renderStatus();
    }

    function sayError(key, ...args) {
        said = { parts: [{ key, args }], isError: true };
        renderStatus();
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
        renderStatus();
    }

    const head = (text) => entiformHead(text, kShownUnits);

    // The held text's length in characters, counted by the worker with its conversion.
    let heldCodePoints = null;
    function showHeldNote() {
        inputNote.textContent = held === null || heldCodePoints === null ? '' : texts.heldInput(heldCodePoints);
    }

    function holdInput(text) {
        held = text;
        heldCodePoints = null;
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

    // Text that would make the input larger than the box shows is held instead, whichever way
    // it comes: a paste or a drop replaces the selection (a drop's own place is the browser's),
    // and what came in otherwise (undo, an input method) is held once it is in.
    function holdIncoming(event, incoming) {
        if (!incoming || held !== null)
            return;
        if (input.value.length - (input.selectionEnd - input.selectionStart) + incoming.length <= kHeldUnits)
            return;
        // Its CR LF and CR line breaks are the box's LF to the worker, the picture and the
        // box's own display.
        const whole = input.value.slice(0, input.selectionStart) + incoming + input.value.slice(input.selectionEnd);
        event.preventDefault();
        holdInput(whole);
    }

    const pasteInput = (event) => holdIncoming(event, event.clipboardData && event.clipboardData.getData('text/plain'));
    const dropInput = (event) => holdIncoming(event, event.dataTransfer && event.dataTransfer.getData('text/plain'));

    function beforeInput(event) {
        const incoming = event.data ?? (event.dataTransfer && event.dataTransfer.getData('text/plain'));
        holdIncoming(event, incoming);
    }

    function inputChanged(event) {
        if (held === null && input.value.length > kHeldUnits) {
            holdInput(input.value);
            return;
        }
        // A paste is converted at once, typing once a frame.
        if (event.inputType === 'insertFromPaste' || event.inputType === 'insertFromDrop')
            run(action);
        else
            convertSoon();
    }

    // A key that would change a held input does nothing: the status says why.
    function refuseHeldKey(event) {
        if (held === null || event.ctrlKey || event.metaKey || event.altKey)
            return;
        if (event.key.length === 1 || ['Backspace', 'Delete', 'Enter'].includes(event.key))
            sayError('heldRefused');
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

    // A conversion that made nothing: no result, and the reason, until one succeeds.
    function fail(key, ...args) {
        result = null;
        output.value = '';
        failure = { key, args };
        sayError(key, ...args);
    }

    const kFailures = { 1: ['lineBreakInScript'], 2: ['outOfMemory'], 3: ['outOfMemory'],
        4: ['tooLong', kEntiformMaxResultUnits] };

    // Busy while a conversion is asked for or under way (the tests wait for its end).
    function setBusy(busy) {
        if (busy)
            document.body.dataset.busy = 'true';
        else
            delete document.body.dataset.busy;
    }

    function shown(answer) {
        if (answer === null)
            return; // superseded
        setBusy(false);
        if (answer.status !== 0) {
            fail(...kFailures[answer.status]);
            return;
        }
        result = { codePoints: answer.codePoints };
        failure = null;
        output.value = answer.head;
        said = { parts: [{ key: 'resultLength', args: [answer.codePoints] }], isError: false };
        if (answer.codePoints > answer.headCodePoints)
            said.parts.push({ key: 'shownPart', args: [answer.headCodePoints] });
        renderStatus();
    }

    function convert() {
        pending = 0;
        const options = { br: brBox.checked, wrap: Number(wrapList.value) };
        let seed = null;
        if (action !== 'decode' && mixBox.checked) {
            seed = mixSeed();
            if (seed === null) {
                setBusy(false);
                conversions.cancel(); // stops one under way
                fail('badSeed');
                return;
            }
        }
        result = null;
        setBusy(true);
        const asked = conversions.convert({ action, text: held ?? input.value, options, seed,
            countInput: held !== null && heldCodePoints === null }, kShownUnits);
        converting = asked.then(shown);
    }

    // The whole result of the last conversion asked for. One that waits for a frame runs now,
    // and one asked for in the meantime is waited for too.
    async function wholeResult() {
        if (pending) {
            cancelAnimationFrame(pending);
            convert();
        }
        for (;;) {
            const last = converting;
            await last;
            if (last !== converting)
                continue;
            const taken = result;
            if (taken === null)
                return null;
            taken.whole ??= conversions.take();
            const text = await taken.whole;
            if (last !== converting)
                continue;
            if (taken !== result)
                return null;
            if (text !== null && typeof text === 'object') {
                // The worker lost the result (its memory ran out): no result until the next.
                fail(...kFailures[text.failed]);
                return null;
            }
            return text;
        }
    }

    // Copy, preview and picture take a result only after a conversion that succeeded.
    function refused() {
        if (failure === null)
            return false;
        sayError(failure.key, ...failure.args);
        return true;
    }

    // Typing converts once a frame at most, so that a key is never held up by the one before.
    function convertSoon() {
        setBusy(true);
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
    async function copyOutput() {
        if (refused())
            return;
        const text = (await wholeResult()) ?? '';
        if (refused())
            return;
        const done = () => say('copied', entiformCodePoints(text));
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
                sayError('copyFailed');
        };
        if (navigator.clipboard && navigator.clipboard.writeText)
            navigator.clipboard.writeText(text).then(done, fallback);
        else
            fallback();
    }

    function clearBoth() {
        releaseInput();
        input.value = '';
        conversions.cancel();
        setBusy(false);
        result = null;
        output.value = '';
        failure = null;
        preview.srcdoc = '';
        say('cleared');
        input.focus();
    }

    // The preview loads nothing: its own policy blocks every fetch, its sandbox runs no script,
    // submits no form and follows no refresh, and the page's policy lets it navigate nowhere.
    // A click on a link goes nowhere either, except to a mailto: address.
    const kPreviewHead = '<!DOCTYPE html><meta charset="utf-8"><meta http-equiv="Content-Security-Policy" '
        + 'content="default-src \'none\'; form-action \'none\'; base-uri \'none\'">';

    async function showPreview() {
        if (refused())
            return;
        const text = (await wholeResult()) ?? '';
        if (!refused())
            preview.srcdoc = kPreviewHead + text;
    }

    // Where a link goes: an HTML link's resolved href, an SVG link's href or xlink:href.
    function linkTarget(link) {
        const href = link.href;
        if (typeof href === 'string')
            return href;
        return href && typeof href.baseVal === 'string' ? href.baseVal.trim() : '';
    }

    function commandKey(event) {
        const command = { F1: 'decimal', F2: 'hex' }[event.key];
        if (!command || event.altKey || event.ctrlKey || event.metaKey)
            return;
        event.preventDefault();
        run(command);
    }

    function guardPreviewLinks() {
        const document = preview.contentDocument;
        if (!document)
            return;
        // Any a or area, HTML or SVG, with a link or not.
        const stop = (event) => {
            const link = event.target.closest && event.target.closest('a, area');
            if (!link)
                return;
            event.preventDefault();
            const target = linkTarget(link);
            if (event.type === 'click' && /^mailto:/i.test(target))
                window.location.href = target;
        };
        document.addEventListener('click', stop, true);
        document.addEventListener('auxclick', stop, true);
        document.addEventListener('keydown', commandKey, true);
        document.addEventListener('dragstart', (event) => event.preventDefault(), true);
        // The frame shows where the focus is, as the page's controls do.
        const frameWindow = preview.contentWindow;
        frameWindow.addEventListener('focus', () => preview.classList.add('focused'));
        frameWindow.addEventListener('blur', () => preview.classList.remove('focused'));
    }

    document.addEventListener('keydown', commandKey);

    $('encode-decimal').addEventListener('click', () => run('decimal'));
    $('encode-hex').addEventListener('click', () => run('hex'));
    $('decode').addEventListener('click', () => run('decode'));
    $('copy').addEventListener('click', copyOutput);
    $('clear').addEventListener('click', clearBoth);
    $('picture').addEventListener('click', () => {
        if (refused())
            return;
        const outcome = entiformSavePicture(held ?? input.value, pictureColor.value);
        if (outcome === 'pictureSaved')
            say(outcome);
        else
            sayError(outcome);
    });
    $('show-preview').addEventListener('click', showPreview);
    preview.addEventListener('load', guardPreviewLinks);
    input.addEventListener('input', inputChanged);
    input.addEventListener('paste', pasteInput);
    input.addEventListener('drop', dropInput);
    input.addEventListener('beforeinput', beforeInput);
    input.addEventListener('keydown', refuseHeldKey);
    for (const control of [brBox, wrapList, mixBox, seedField])
        control.addEventListener('change', convertSoon);
    for (const radio of document.querySelectorAll('input[name=language]'))
        radio.addEventListener('change', () => setLanguage(radio.value));

    setLanguage(entiformPreferredLanguage(navigator.languages));
    say('loading');
    conversions.ready().then(() => {
        document.body.dataset.ready = 'true';
        say(null);
        if (input.value !== '' || held !== null)
            convert();
    });
})();
