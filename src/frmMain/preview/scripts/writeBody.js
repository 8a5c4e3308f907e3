// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Writes the preview's body: a function of the markup, run in the pane's own script world, that
// gives true when the document had a body to write to (one without gets one first). A refresh
// that a meta element of the markup asks for is stopped at once: window.stop() drops it.
//
// The engine shapes each run of inline text as one piece, and for every emoji in the piece it
// walks all the glyphs shaped so far: a long paragraph with many emoji takes seconds, or minutes.
// A <wbr> ends the piece. One goes after each `longestRun` units where the text already breaks,
// only in a body that shows emoji, in text that wraps and is not justified: after spaces that
// follow a letter, digit, mark, emoji or one of .,;:!? and come before a letter, digit or emoji
// (no rule of line breaking joins these across spaces), or between a letter or digit and an
// emoji that starts a cluster (not under keep-all). Reads leave these out, by the mark they
// carry, new with each text.
//
// A <wbr> is an element, so it stands between the elements around it: a document whose style
// sheets look at siblings or at what an element holds (+, ~, :first-child, :nth-of-type, :empty,
// :has() and the like), count elements, style <wbr> itself, or cannot all be read now, gets no
// breaks, and so every rule matches as it would without them.
(function writeBody(markup) {
    'use strict';
    const longestRun = 2048;
    const rawTextElements =
        /^(TEXTAREA|TITLE|SCRIPT|STYLE|OPTION|OPTGROUP|SELECT|IFRAME|NOEMBED|NOFRAMES|XMP|PLAINTEXT)$/;
    const spacesBetweenWords =
        /(?<=[\p{L}\p{N}\p{M}\p{Extended_Pictographic}.,;:!?])[ \t\n\f\r]+(?=[\p{L}\p{N}\p{Extended_Pictographic}\p{Regional_Indicator}])/gu;
    const spacesOrBeforeEmoji = new RegExp(spacesBetweenWords.source
        + '|(?<=[\\p{L}\\p{N}])(?=(?!\\p{Emoji_Modifier})\\p{Emoji_Presentation})', 'gu');
    const selectorsThatSeeBreaks =
        /[+~]|(?<!:):(?:first-child|last-child|only-child|first-of-type|last-of-type|only-of-type|nth-|empty|has\()|(?:^|[\s>,(])wbr(?![\w-])/i;

    // True when every rule of the document's style sheets is known and none would match
    // differently, or style anything differently, with a <wbr> between two siblings.
    function breaksLeaveRulesAlone() {
        for (const link of document.querySelectorAll('link')) {
            if (/(^|\s)stylesheet(\s|$)/i.test(link.rel) && !link.sheet)
                return false; // still loading: its rules are not known yet
        }
        const rulesLeaveBreaksAlone = (rules) => {
            for (const rule of rules) {
                if (rule instanceof CSSImportRule)
                    return false;
                if (rule.selectorText !== undefined
                    && selectorsThatSeeBreaks.test(rule.selectorText))
                    return false;
                if (rule.style && /counter-(increment|set|reset)/i.test(rule.style.cssText))
                    return false;
                if (rule.cssRules && !rulesLeaveBreaksAlone(rule.cssRules))
                    return false;
            }
            return true;
        };
        try {
            for (const sheet of document.styleSheets) {
                if (!rulesLeaveBreaksAlone(sheet.cssRules))
                    return false;
            }
        } catch (unreadable) {
            return false; // a sheet of another origin
        }
        return true;
    }

    function addShapingBreaks(body) {
        window.__entiformBreak = '';
        const text = body.textContent;
        if (text.length <= longestRun || !/\p{Emoji_Presentation}|\uFE0F/u.test(text))
            return;
        if (!breaksLeaveRulesAlone())
            return;
        const mark = String(Math.random()).slice(2) + 'x';
        window.__entiformBreak = mark;
        const walker = document.createTreeWalker(body, NodeFilter.SHOW_TEXT);
        const textNodes = [];
        for (let node = walker.nextNode(); node; node = walker.nextNode())
            textNodes.push(node);
        let run = 0; // units since the last break
        for (let node of textNodes) {
            const parent = node.parentNode;
            if (!parent || parent.namespaceURI !== 'http://www.w3.org/1999/xhtml'
                || rawTextElements.test(parent.nodeName))
                continue;
            if (run + node.length > longestRun) {
                const style = getComputedStyle(parent);
                if (/^(nowrap|pre)$/.test(style.whiteSpace)
                    || /justify/.test(style.textAlign + style.textAlignLast)) {
                    run += node.length;
                    continue;
                }
                const breakable = style.wordBreak === 'keep-all' ? spacesBetweenWords
                                                                 : spacesOrBeforeEmoji;
                while (run + node.length > longestRun) {
                    breakable.lastIndex = Math.max(0, longestRun - run);
                    const found = breakable.exec(node.data);
                    if (!found)
                        break;
                    const shapingBreak = document.createElement('wbr');
                    shapingBreak.setAttribute('data-entiform-break', mark);
                    node = node.splitText(found.index + found[0].length);
                    parent.insertBefore(shapingBreak, node);
                    run = 0;
                }
            }
            run += node.length;
        }
    }

    const body = document.body || (document.documentElement
        && document.documentElement.appendChild(document.createElement('body')));
    if (!body)
        return false;
    body.innerHTML = markup;
    if (body.querySelector('meta[http-equiv]'))
        window.stop();
    addShapingBreaks(body);
    return true;
})
