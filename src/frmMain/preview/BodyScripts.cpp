// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "BodyScripts.h"

#include <QFile>

namespace entiform {

namespace {

// The function that writes the body and its shaping breaks, in parentheses: the file begins
// with comments, and a line of its own ends the last one.
const QString& writeFunction()
{
    // Read from the resources on the first call and kept for later ones.
    static const QString script = [] {
        QFile file(QStringLiteral(":/entiform/preview/writeBody.js"));
        // If the resource cannot be opened, an empty function takes its place: the scripts still
        // parse and run, but write nothing and do not give true.
        const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                            : QStringLiteral("function(){}");
        return u'(' + text.trimmed() + QStringLiteral("\n)");
    }();
    return script;
}

// The buffers hang on window because a transfer can span several scripts, and a local variable
// would end with the script that declared it.
const QString kWriteBuffer = QStringLiteral("window.__entiformWrite");
const QString kReadBuffer = QStringLiteral("window.__entiformRead");

// The body's markup as written: without the shaping breaks of writeBody.js.
const QString kBodyMarkup = QStringLiteral(
    "function(b){var k=window.__entiformBreak;if(!k)return b.innerHTML;var c=b.cloneNode(true);"
    "c.querySelectorAll('wbr[data-entiform-break=\"'+k+'\"]').forEach(function(e){e.remove();});"
    "return c.innerHTML;}");

void appendUnitEscape(QString& out, char16_t unit)
{
    out += QStringLiteral("\\u%1").arg(unsigned(unit), 4, 16, QLatin1Char('0'));
}

} // namespace

QString jsStringLiteral(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'"':
            out += u"\\\"";
            continue;
        case u'\\':
            out += u"\\\\";
            continue;
        case u'\n':
            out += u"\\n";
            continue;
        case u'\r':
            out += u"\\r";
            continue;
        case u'\t':
            out += u"\\t";
            continue;
        default:
            break;
        }
        if (c < 0x20 || c == 0x2028 || c == 0x2029) {
            // U+2028 and U+2029 are line terminators in JavaScript, which older language editions
            // do not allow raw inside a string literal.
            appendUnitEscape(out, c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size()
            && text[i + 1].isLowSurrogate()) {
            // A complete pair is copied as two units, with the extra step of i keeping the second
            // half from being looked at again as a lone one.
            out += text[i];
            out += text[++i];
        } else if (QChar::isSurrogate(c)) {
            appendUnitEscape(out, c);
        } else {
            out += text[i];
        }
    }
    out += u'"';
    return out;
}

QStringList bodyWriteScripts(QStringView html, qsizetype chunkUnits)
{
    // A step of zero or less would keep the loop below from ever reaching the end.
    if (chunkUnits < 1)
        chunkUnits = 1;
    if (html.size() <= chunkUnits)
        return { writeFunction() + u'(' + jsStringLiteral(html) + u')' };

    // Ten units in chunks of four give five scripts: one that creates the array, pushes of 4, 4
    // and 2 units, and one that joins and writes. A cut may fall inside a surrogate pair; each
    // half is then escaped as a lone unit, and join puts the pair together again.
    QStringList scripts { kWriteBuffer + QStringLiteral("=[];") };
    for (qsizetype at = 0; at < html.size(); at += chunkUnits)
        scripts += kWriteBuffer + QStringLiteral(".push(")
            + jsStringLiteral(html.sliced(at, std::min(chunkUnits, html.size() - at)))
            + QStringLiteral(");");
    // The joined text moves to a local variable and the buffer is deleted before the body is
    // written, so no copy stays on window.
    scripts += QStringLiteral("(function(){var t=") + kWriteBuffer
        + QStringLiteral(".join('');delete ") + kWriteBuffer + QStringLiteral(";return ")
        + writeFunction() + QStringLiteral("(t);})()");
    return scripts;
}

QString styleSheetScript()
{
    // Without a head the root element takes the style; with neither, the script gives false and
    // adds nothing.
    return QStringLiteral("(function(){var d=document;var p=d.head||d.documentElement;"
                          "if(!p)return false;var s=d.createElement('style');s.id=")
        + jsStringLiteral(kPreviewStyleSheetId) + QStringLiteral(";s.textContent=")
        + jsStringLiteral(kPreviewStyleSheet)
        + QStringLiteral(";p.appendChild(s);return true;})()");
}

QString frameGuardScript()
{
    // load does not bubble, so the listener is registered for the capture phase to hear it from
    // frames. The mark on the document prevents a second listener, and the catch covers frames
    // whose origin forbids the access.
    return QStringLiteral(
        "(function(){function guard(d){if(!d||d.__entiformGuard)return;d.__entiformGuard=true;"
        "d.addEventListener('load',function(e){var f=e.target;if(!f||!f.contentWindow)return;"
        "try{f.contentWindow.stop();guard(f.contentDocument);}catch(x){}},true);}"
        "guard(document);})()");
}

// Results leave the engine as UTF-8, which has no lone surrogates: the read scripts write each
// lone surrogate, and the escape mark U+E000 itself, as U+E000 and four hex digits.
const QString kEscapeLoneSurrogates
    = QStringLiteral("function(s){return s.replace(/\\uE000|[\\uD800-\\uDBFF](?![\\uDC00-\\uDFFF])|"
                     "(?<![\\uD800-\\uDBFF])[\\uDC00-\\uDFFF]/g,function(c){"
                     "return '\\uE000'+(0x10000+c.charCodeAt(0)).toString(16).slice(1);});}");

QString bodyReadScript(qsizetype chunkUnits)
{
    // The caller tells the two outcomes apart by type: a string is the whole text, a number means
    // slices must follow. The buffer holds the text unescaped, so the length and the slice
    // positions count original units, not escaped ones.
    return QStringLiteral("(function(e,g){var b=document.body;var t=b?g(b):'';if(t.length<=")
        + QString::number(chunkUnits) + QStringLiteral(")return e(t);") + kReadBuffer
        + QStringLiteral("=t;return t.length;})(") + kEscapeLoneSurrogates + u',' + kBodyMarkup
        + u')';
}

QString unescapeReadResult(const QString& result)
{
    QString text;
    text.reserve(result.size());
    for (qsizetype i = 0; i < result.size(); ++i) {
        bool ok = false;
        // The mark followed by d83d turns back into the single unit 0xD83D, and the mark followed
        // by e000 into U+E000 itself. A mark with fewer than four characters after it, or with no
        // number there, is copied as it stands.
        const uint unit = result[i] == QChar(0xE000) && i + 4 < result.size()
            ? result.mid(i + 1, 4).toUInt(&ok, 16)
            : 0;
        if (ok) {
            text += QChar(static_cast<char16_t>(unit));
            i += 4;
        } else {
            text += result[i];
        }
    }
    return text;
}

QString bodyReadSliceScript(qsizetype from, qsizetype units)
{
    // With i = 0 and n = 4, a pair at positions 3 and 4 moves the end from 4 to 5. A slice can
    // thus hold one unit more than asked for, and the next start has to count it or half a pair is
    // read twice. Escaping comes after the cut, so it cannot shift positions.
    return QStringLiteral("(function(i,n,e){var t=") + kReadBuffer
        + QStringLiteral(";var j=Math.min(i+n,t.length);"
                         "if(j<t.length){var c=t.charCodeAt(j-1);if(c>=0xD800&&c<=0xDBFF)j++;}"
                         "return e(t.substring(i,j));})(")
        + QString::number(from) + u',' + QString::number(units) + u',' + kEscapeLoneSurrogates
        + u')';
}

// Belongs after the last slice, since the slice scripts read the buffer; deleting one that was
// never set does no harm in JavaScript.
QString bodyReadEndScript() { return QStringLiteral("delete ") + kReadBuffer + u';'; }

} // namespace entiform
