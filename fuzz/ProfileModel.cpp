// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "ProfileModel.h"

#include "Utf8Model.h"

#include <QChar>
#include <QList>
#include <string_view>
#include <tuple>
#include <utility>

namespace entiform {

namespace {

// Reads and edits a profile file held as one byte array. parse cuts the bytes into m_lines, whose
// value offsets point into m_bytes; find looks up a section and key there, value copies the bytes
// found, and setValue changes them. An edit makes the offsets stale, so setValue has to parse
// again after each change. Names are stripped of blanks and compared as folded code points.
bool blank(char c) { return c == ' ' || c == '\t'; }

// [begin, end) of bytes with blanks around removed; an all-blank span ends up empty at its end.
std::pair<qsizetype, qsizetype> strip(const QByteArray& bytes, qsizetype begin, qsizetype end)
{
    while (begin < end && blank(bytes[begin]))
        ++begin;
    while (end > begin && blank(bytes[end - 1]))
        --end;
    return { begin, end };
}

// Removes the same blanks as strip does for names in the file, so that both sides compare alike;
// trimmed() would take other white space too.
QString stripName(const QString& name)
{
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && (name[begin] == u' ' || name[begin] == u'\t'))
        ++begin;
    while (end > begin && (name[end - 1] == u' ' || name[end - 1] == u'\t'))
        --end;
    return name.mid(begin, end - begin);
}

// A high surrogate followed by a low one is skipped as a pair; any surrogate left over makes the
// text invalid.
bool validUtf16(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

// Works on code points, so surrogate pairs are folded as one character. Folding is one to one and
// keeps the length.
std::vector<char32_t> folded(const QString& text)
{
    std::vector<char32_t> out;
    for (const char32_t c : text.toUcs4())
        out.push_back(QChar::toCaseFolded(c));
    return out;
}

// Whether a name of the file equals a requested name, given folded.
bool sameName(const QByteArray& inFile, const std::vector<char32_t>& requested)
{
    const Utf8ModelResult decoded
        = modelDecodeUtf8(std::string_view(inFile.constData(), inFile.size()));
    if (decoded.invalidOffset)
        return false;
    const std::u16string& units = decoded.text;
    std::size_t n = 0;
    // i counts UTF-16 units and n counts code points, so a surrogate pair moves i by two and n by
    // one.
    for (std::size_t i = 0; i < units.size(); ++i, ++n) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            c = 0x10000 + (c - 0xD800) * 0x400 + (units[i + 1] - 0xDC00);
            ++i;
        }
        // The length test comes first, so a longer name in the file stops here before requested[n]
        // is read past its end.
        if (n == requested.size() || QChar::toCaseFolded(c) != requested[n])
            return false;
    }
    // Rejects a name in the file that is only the beginning of the requested one.
    return n == requested.size();
}

bool hasBreak(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

} // namespace

ProfileModel::ProfileModel(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    parse();
}

const QByteArray& ProfileModel::bytes() const { return m_bytes; }

void ProfileModel::parse()
{
    m_lines.clear();
    const qsizetype size = m_bytes.size();
    qsizetype start = m_bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < size) {
        Line line;
        qsizetype end = start;
        while (end < size && m_bytes[end] != '\n')
            ++end;
        // Set before the CR is cut off, so that it points past the whole line ending: "a=1\r\n" at
        // offset 0 gives next 5, while end becomes 3.
        line.next = end < size ? end + 1 : size;
        if (end > start && m_bytes[end - 1] == '\r')
            --end;
        const auto [b, e] = strip(m_bytes, start, end);
        if (b < e && m_bytes[b] == '[') {
            // A line that starts with "[" but has no "]" of its own stays Other, even if it holds
            // an "=". Text after the first "]" is ignored.
            const qsizetype close = m_bytes.indexOf(']', b);
            if (close >= 0 && close < e) {
                const auto [nb, ne] = strip(m_bytes, b + 1, close);
                line.kind = Kind::Header;
                line.name = m_bytes.mid(nb, ne - nb);
            }
        } else if (b < e && m_bytes[b] != ';' && m_bytes[b] != '#') {
            // The first "=" divides the line, so "a=b=c" is the key "a" with the value "b=c".
            const qsizetype equals = m_bytes.indexOf('=', b);
            if (equals >= 0 && equals < e) {
                const auto [nb, ne] = strip(m_bytes, b, equals);
                // A line such as "=x" has no name and stays Other.
                if (nb < ne) {
                    line.kind = Kind::Entry;
                    line.name = m_bytes.mid(nb, ne - nb);
                    // For "k = 1 " at offset 0 the value is [4, 5). An empty value gets two equal
                    // offsets, which is where a write inserts the new one.
                    std::tie(line.valueBegin, line.valueEnd) = strip(m_bytes, equals + 1, e);
                }
            }
        }
        m_lines.push_back(std::move(line));
        // next is beyond start in every pass, even for an empty line, so the loop ends.
        start = m_lines.back().next;
    }
}

ProfileModel::Found ProfileModel::find(const QString& section, const QString& key) const
{
    Found found;
    // A requested name that is no valid UTF-16 names nothing in a file of valid UTF-8.
    if (!validUtf16(section) || !validUtf16(key))
        return found;
    const std::vector<char32_t> sectionName = folded(section);
    const std::vector<char32_t> keyName = folded(key);
    std::size_t i = 0;
    for (; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Kind::Header && sameName(m_lines[i].name, sectionName)) {
            found.header = i;
            break;
        }
    }
    if (!found.header)
        return found;
    // Goes on after a match, because lastEntry must be the last entry of the section whatever its
    // name; entry keeps the first match.
    for (++i; i < m_lines.size() && m_lines[i].kind != Kind::Header; ++i) {
        if (m_lines[i].kind != Kind::Entry)
            continue;
        found.lastEntry = i;
        if (!found.entry && sameName(m_lines[i].name, keyName))
            found.entry = i;
    }
    return found;
}

std::optional<QByteArray> ProfileModel::value(const QString& section, const QString& key) const
{
    const QString s = stripName(section);
    const QString k = stripName(key);
    if (s.isEmpty() || k.isEmpty())
        return std::nullopt;
    const Found found = find(s, k);
    // A missing key gives nullopt, while a key with nothing after "=" gives an empty byte array.
    if (!found.entry)
        return std::nullopt;
    const Line& line = m_lines[*found.entry];
    return m_bytes.mid(line.valueBegin, line.valueEnd - line.valueBegin);
}

bool ProfileModel::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString s = stripName(section);
    const QString k = stripName(key);
    // A "]" in the name would close the header early when the line is read back.
    if (s.isEmpty() || hasBreak(s) || s.contains(u']'))
        return false;
    // With one of these characters the new line would be read back as a header, a comment or a
    // different key.
    if (k.isEmpty() || hasBreak(k) || k.contains(u'=') || k.startsWith(u'[') || k.startsWith(u';')
        || k.startsWith(u'#'))
        return false;
    // The last of the checks; a refused write has not touched the bytes.
    if (hasBreak(value) || !validUtf16(s) || !validUtf16(k) || !validUtf16(value))
        return false;

    const Found found = find(s, k);
    if (found.entry) {
        const Line& line = m_lines[*found.entry];
        // Only the value itself is exchanged, so the blanks around it and the line ending stay as
        // they were.
        m_bytes.replace(line.valueBegin, line.valueEnd - line.valueBegin, value.toUtf8());
        parse();
        return true;
    }

    const qsizetype firstLf = m_bytes.indexOf('\n');
    // The test for an LF above offset 0 keeps the index valid when the file has no LF (-1) or
    // starts with one; both cases use a plain LF.
    const QByteArray eol = firstLf > 0 && m_bytes[firstLf - 1] == '\r' ? "\r\n" : "\n";
    qsizetype at = m_bytes.size();
    // Comments and empty lines after the last entry stay below the new key.
    if (found.header)
        at = m_lines[found.lastEntry.value_or(*found.header)].next;
    QByteArray added;
    const qsizetype contentStart = m_bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Adding y=2 to "[a]\nx=1" inserts at offset 7, the end of the file, and gives
    // "[a]\nx=1\ny=2\n". A file holding only a byte order mark counts as empty and gets no break.
    if (at == m_bytes.size() && at > contentStart && !m_bytes.endsWith('\n'))
        added += m_bytes.endsWith('\r') ? QByteArray("\n") : eol;
    if (!found.header)
        added += '[' + s.toUtf8() + ']' + eol;
    added += k.toUtf8() + '=' + value.toUtf8() + eol;
    m_bytes.insert(at, added);
    parse();
    return true;
}

std::vector<ProfileModel::LineContent> ProfileModel::lines() const
{
    std::vector<LineContent> out;
    for (const Line& line : m_lines) {
        // Returns copies, so a list taken before a write can still be compared with one taken
        // after it.
        out.push_back({ line.kind, line.name,
            line.kind == Kind::Entry ? m_bytes.mid(line.valueBegin, line.valueEnd - line.valueBegin)
                                     : QByteArray() });
    }
    return out;
}

} // namespace entiform
