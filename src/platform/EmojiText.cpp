// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EmojiText.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

namespace entiform {

namespace {

// Finds emoji sequences in UTF-16 text, measures them in code units and builds the character
// format that shows them. Cheap tests on single units rule out most text before
// emojiSequenceLength decodes code points and applies the sequence rules. The flag functions count
// the regional indicators before a position, since only that parity tells where one flag ends and
// the next begins. emojiFormatRanges puts the pieces together for a line.
constexpr char32_t kZwj = 0x200D;
constexpr char32_t kPresentation = 0xFE0F;
constexpr char32_t kKeycap = 0x20E3;
constexpr char32_t kTagEnd = 0xE007F;

struct Range {
    char32_t first;
    char32_t last;
};

bool inRanges(char32_t c, const Range* ranges, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (c >= ranges[i].first && c <= ranges[i].last)
            return true;
    return false;
}

bool isRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
bool isModifier(char32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }
bool isTag(char32_t c) { return c >= 0xE0020 && c <= 0xE007E; }
bool isKeycapBase(char32_t c) { return (c >= u'0' && c <= u'9') || c == u'#' || c == u'*'; }

// Pictographs (roughly Extended_Pictographic).
bool isPictograph(char32_t c)
{
    static const Range ranges[] = { { 0xA9, 0xA9 }, { 0xAE, 0xAE }, { 0x203C, 0x203C },
        { 0x2049, 0x2049 }, { 0x2122, 0x2122 }, { 0x2139, 0x2139 }, { 0x2194, 0x21AA },
        { 0x231A, 0x231B }, { 0x2328, 0x2328 }, { 0x23CF, 0x23CF }, { 0x23E9, 0x23FA },
        { 0x24C2, 0x24C2 }, { 0x25AA, 0x25AB }, { 0x25B6, 0x25B6 }, { 0x25C0, 0x25C0 },
        { 0x25FB, 0x25FE }, { 0x2600, 0x27BF }, { 0x2934, 0x2935 }, { 0x2B05, 0x2B07 },
        { 0x2B1B, 0x2B1C }, { 0x2B50, 0x2B50 }, { 0x2B55, 0x2B55 }, { 0x3030, 0x3030 },
        { 0x303D, 0x303D }, { 0x3297, 0x3297 }, { 0x3299, 0x3299 }, { 0x1F000, 0x1F1E5 },
        { 0x1F200, 0x1F3FA }, { 0x1F400, 0x1FAFF }, { 0x1FC00, 0x1FFFD } };
    return inRanges(c, ranges, std::size(ranges));
}

// Pictographs that show as emoji without a selector (roughly Emoji_Presentation).
bool showsAsEmoji(char32_t c)
{
    static const Range ranges[] = { { 0x231A, 0x231B }, { 0x23E9, 0x23EC }, { 0x23F0, 0x23F0 },
        { 0x23F3, 0x23F3 }, { 0x25FD, 0x25FE }, { 0x2614, 0x2615 }, { 0x2648, 0x2653 },
        { 0x267F, 0x267F }, { 0x2693, 0x2693 }, { 0x26A1, 0x26A1 }, { 0x26AA, 0x26AB },
        { 0x26BD, 0x26BE }, { 0x26C4, 0x26C5 }, { 0x26CE, 0x26CE }, { 0x26D4, 0x26D4 },
        { 0x26EA, 0x26EA }, { 0x26F2, 0x26F3 }, { 0x26F5, 0x26F5 }, { 0x26FA, 0x26FA },
        { 0x26FD, 0x26FD }, { 0x2705, 0x2705 }, { 0x270A, 0x270B }, { 0x2728, 0x2728 },
        { 0x274C, 0x274C }, { 0x274E, 0x274E }, { 0x2753, 0x2755 }, { 0x2757, 0x2757 },
        { 0x2795, 0x2797 }, { 0x27B0, 0x27B0 }, { 0x27BF, 0x27BF }, { 0x2B1B, 0x2B1C },
        { 0x2B50, 0x2B50 }, { 0x2B55, 0x2B55 }, { 0x1F004, 0x1F004 }, { 0x1F0CF, 0x1F0CF },
        { 0x1F18E, 0x1F18E }, { 0x1F191, 0x1F19A }, { 0x1F201, 0x1F201 }, { 0x1F21A, 0x1F21A },
        { 0x1F22F, 0x1F22F }, { 0x1F232, 0x1F236 }, { 0x1F238, 0x1F23A }, { 0x1F250, 0x1F251 },
        { 0x1F300, 0x1F320 }, { 0x1F32D, 0x1F335 }, { 0x1F337, 0x1F37C }, { 0x1F37E, 0x1F393 },
        { 0x1F3A0, 0x1F3CA }, { 0x1F3CF, 0x1F3D3 }, { 0x1F3E0, 0x1F3F0 }, { 0x1F3F4, 0x1F3F4 },
        { 0x1F3F8, 0x1F43E }, { 0x1F440, 0x1F440 }, { 0x1F442, 0x1F4FC }, { 0x1F4FF, 0x1F53D },
        { 0x1F54B, 0x1F54E }, { 0x1F550, 0x1F567 }, { 0x1F57A, 0x1F57A }, { 0x1F595, 0x1F596 },
        { 0x1F5A4, 0x1F5A4 }, { 0x1F5FB, 0x1F64F }, { 0x1F680, 0x1F6C5 }, { 0x1F6CC, 0x1F6CC },
        { 0x1F6D0, 0x1F6D2 }, { 0x1F6D5, 0x1F6DF }, { 0x1F6EB, 0x1F6EC }, { 0x1F6F4, 0x1F6FC },
        { 0x1F7E0, 0x1F7F0 }, { 0x1F90C, 0x1F93A }, { 0x1F93C, 0x1F945 }, { 0x1F947, 0x1F9FF },
        { 0x1FA70, 0x1FAFF } };
    return inRanges(c, ranges, std::size(ranges));
}

// The code point at pos and its units; 0 units at the end.
char32_t codePointAt(QStringView text, qsizetype pos, int* units)
{
    if (pos >= text.size()) {
        *units = 0;
        return 0;
    }
    const QChar c = text[pos];
    // An unpaired surrogate comes back as itself, one unit long, and belongs to none of the
    // classes above.
    if (c.isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, text[pos + 1]);
    }
    *units = 1;
    return c.unicode();
}

// Regional indicators in the run that ends just before pos, counted back to lineStart.
qsizetype indicatorsBefore(QStringView text, qsizetype lineStart, qsizetype pos)
{
    qsizetype count = 0;
    // Steps back one surrogate pair at a time and stops at lineStart or the first other character.
    // With two flags from 0 to 8, position 6 gives 3.
    while (pos - 2 >= lineStart && text[pos - 1].isLowSurrogate()
        && isRegionalIndicator(QChar::surrogateToUcs4(text[pos - 2], text[pos - 1]))) {
        ++count;
        pos -= 2;
    }
    return count;
}

} // namespace

// A coarse filter that may say yes too often, as for any high surrogate, but must cover every
// start isPictograph and isKeycapBase accept: emojiSequenceLength returns 0 for whatever it turns
// down.
bool mayStartEmoji(char16_t unit)
{
    return QChar::isHighSurrogate(unit) || isKeycapBase(unit) || unit == 0xA9 || unit == 0xAE
        || (unit >= 0x2000 && unit <= 0x2BFF) || unit == 0x3030 || unit == 0x303D || unit == 0x3297
        || unit == 0x3299;
}

bool mayHoldEmoji(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t unit = c.unicode();
        // Digits, # and * do not count by themselves, or nearly any text would qualify. A keycap
        // is still noticed by its U+FE0F or U+20E3: "1" alone gives false, "1" with U+20E3 gives
        // true.
        return unit == kPresentation || unit == kKeycap || (unit >= 0x80 && mayStartEmoji(unit));
    });
}

qsizetype emojiSequenceLength(QStringView text, qsizetype pos)
{
    if (pos < 0 || pos >= text.size() || !mayStartEmoji(text[pos].unicode()))
        return 0;
    int units = 0;
    const char32_t first = codePointAt(text, pos, &units);
    qsizetype end = pos + units;
    char32_t next = codePointAt(text, end, &units);
    // Two indicators make a flag of 4 units; one alone is no sequence.
    if (isRegionalIndicator(first))
        return isRegionalIndicator(next) ? end + units - pos : 0;
    // The selector is optional: "1", U+FE0F, U+20E3 is 3 units long, and without the selector 2. A
    // plain "1" gives 0.
    if (isKeycapBase(first)) {
        if (next == kPresentation) {
            end += units;
            next = codePointAt(text, end, &units);
        }
        return next == kKeycap ? end + units - pos : 0;
    }
    if (!isPictograph(first))
        return 0;
    // Characters that show as text by default need something after them that asks for emoji:
    // U+00A9 alone gives 0, with U+FE0F it gives 2.
    if (!showsAsEmoji(first) && next != kPresentation && !isModifier(next) && !isTag(next))
        return 0;
    // At the top of each round, end lies behind the accepted part, next is the code point there
    // and units its size. At the end of the text next is 0, which matches nothing and ends the
    // loop.
    for (;;) {
        if (next == kPresentation || isModifier(next) || isTag(next) || next == kTagEnd
            || next == kKeycap) {
            end += units;
        } else if (next == kZwj) {
            int joinedUnits = 0;
            const char32_t joined = codePointAt(text, end + units, &joinedUnits);
            // A joiner is taken only together with a pictograph after it, so a trailing one stays
            // outside. U+1F468, U+200D, U+1F469 is 2 + 1 + 2 = 5 units.
            if (!isPictograph(joined))
                break;
            end += units + joinedUnits;
        } else {
            break;
        }
        next = codePointAt(text, end, &units);
    }
    return end - pos;
}

// An odd number of indicators before pos means it lies inside a flag, so none starts there. With
// four indicators from 0, position 4 has two before it and gives 4; position 2 has one and gives
// 0.
qsizetype flagLengthAfter(QStringView text, qsizetype lineStart, qsizetype pos)
{
    int units = 0;
    if (!isRegionalIndicator(codePointAt(text, pos, &units))
        || indicatorsBefore(text, lineStart, pos) % 2 != 0)
        return 0;
    return emojiSequenceLength(text, pos);
}

qsizetype flagLengthBefore(QStringView text, qsizetype lineStart, qsizetype pos)
{
    const qsizetype before = indicatorsBefore(text, lineStart, pos);
    // Only an even count ends on a whole flag. After three indicators the last stands alone, so
    // the answer is 0.
    return before >= 2 && before % 2 == 0 ? 4 : 0;
}

// True only between the two indicators of one flag: with two flags from 0, position 2 splits one,
// while position 4 lies between them.
bool splitsFlag(QStringView text, qsizetype lineStart, qsizetype pos)
{
    int units = 0;
    return isRegionalIndicator(codePointAt(text, pos, &units))
        && indicatorsBefore(text, lineStart, pos) % 2 != 0;
}

QString emojiFontFamily()
{
    // Looked up once, at the first call, and kept for the life of the program. The order of the
    // list is the order of preference, and the result is empty when none is installed.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* name : { "Noto Color Emoji", "Twemoji", "JoyPixels", "Apple Color Emoji",
                 "Segoe UI Emoji", "EmojiOne Color" }) {
            const QString candidate = QString::fromLatin1(name);
            if (installed.contains(candidate, Qt::CaseInsensitive))
                return candidate;
        }
        return QString();
    }();
    return family;
}

QTextCharFormat emojiCharFormat(const QString& textFamily)
{
    QTextCharFormat format;
    QStringList families;
    // The emoji family goes first so that it wins; the text family serves characters it lacks.
    if (const QString family = emojiFontFamily(); !family.isEmpty())
        families.append(family);
    if (!textFamily.isEmpty())
        families.append(textFamily);
    if (!families.isEmpty())
        format.setFontFamilies(families);
    // Replaces the style strategy of the document's font, so that sequences are shaped into one
    // glyph even if that font turns shaping off.
    format.setFontStyleStrategy(QFont::PreferDefault);
    return format;
}

QList<QTextLayout::FormatRange> emojiFormatRanges(QStringView line)
{
    static const QTextCharFormat format = emojiCharFormat();
    return emojiFormatRanges(line, format);
}

QList<QTextLayout::FormatRange> emojiFormatRanges(QStringView line, const QTextCharFormat& format)
{
    QList<QTextLayout::FormatRange> ranges;
    const char16_t* units = line.utf16();
    const qsizetype size = line.size();
    for (qsizetype i = 0; i < size;) {
        const char16_t unit = units[i];
        // A digit, # or * starts a keycap only with U+FE0F or U+20E3 after it.
        const bool plain = unit < 0x80
            ? i + 1 >= size || (units[i + 1] != kPresentation && units[i + 1] != kKeycap)
            : !mayStartEmoji(unit);
        if (plain) {
            ++i;
            continue;
        }
        const qsizetype length = emojiSequenceLength(line, i);
        if (length == 0) {
            // One unit is enough even after a high surrogate: mayStartEmoji turns down the low
            // half on the next round.
            ++i;
            continue;
        }
        // Adjoining emoji share a range: two of 2 units at 0 and 2 become one range from 0 of
        // length 4.
        if (!ranges.isEmpty() && ranges.back().start + ranges.back().length == i) {
            ranges.back().length += int(length);
        } else {
            ranges.append({ int(i), int(length), format });
        }
        i += length;
    }
    return ranges;
}

} // namespace entiform
