// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace entiform {

// Scripts the pane runs in its own script world to write and read the document. Texts reach a
// script only as string literals made by jsStringLiteral, never spliced in raw.

inline constexpr char16_t kPreviewStyleSheet[] = u"body{margin: 2; font-size: x-small ;}";
inline constexpr char16_t kPreviewStyleSheetId[] = u"style.css";

// A double-quoted JavaScript string literal of the text: quote, backslash, control characters,
// U+2028, U+2029 and lone surrogates are escaped; every other unit stays as it is.
QString jsStringLiteral(QStringView text);

// Scripts that set the body's innerHTML to html, run in order, through writeBody.js of the
// resources. A text longer than chunkUnits UTF-16 units is handed over in pieces of at most that
// many. A document without a body gets one first; a refresh that a meta element of the markup
// asks for is stopped. Long runs of text with emoji get <wbr> breaks where they already break,
// which the engine lays out much faster, unless the document's style sheets could tell them
// apart; bodyReadScript leaves them out. The last script gives true when a body was written.
QStringList bodyWriteScripts(QStringView html, qsizetype chunkUnits);

// Adds a <style> element with kPreviewStyleSheet to the document's head.
QString styleSheetScript();

// Stops each frame of the document, and of its frames, once it has loaded, so that a refresh it
// asks for never runs. Frames of another origin are left alone (their navigations all pass the
// navigation filter).
QString frameGuardScript();

// Reading the body's innerHTML (as written, without the breaks above): the first script gives the
// text itself when it has at most chunkUnits units (an empty text without a body), else its length
// as a number and keeps the text for the slice scripts. A slice that would end between the two
// halves of a pair takes the second half as well, so that every slice is well-formed. Results carry
// lone surrogates escaped (see unescapeReadResult).
QString bodyReadScript(qsizetype chunkUnits);
QString bodyReadSliceScript(qsizetype from, qsizetype units);
QString bodyReadEndScript();
// A read script's result as the body's text: the escapes of lone surrogates undone.
QString unescapeReadResult(const QString& result);

} // namespace entiform
