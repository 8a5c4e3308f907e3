// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "ProfileFile.h"

#include <QStringDecoder>
#include <utility>

namespace entiform {

namespace {

// Looks up and edits entries directly in the raw bytes; no parsed form is kept between calls. Both
// value() and setValue() trim the names they get and hand them to locate(), which scans from the
// top and returns byte offsets. value() cuts the bytes out at those offsets, while setValue()
// overwrites them or inserts new text at the append offset. The offsets hold only until m_bytes
// changes, so each call scans afresh.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the same bytes, which locate() needs to turn a value's address into an
// offset. Text of blanks alone gives an empty view at its end.
QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// Names in the file are compared trimmed, so a caller's name with outer blanks would otherwise
// never match.
QString trimmedName(const QString& name)
{
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && (name[begin] == u' ' || name[begin] == u'\t'))
        ++begin;
    while (end > begin && (name[end - 1] == u' ' || name[end - 1] == u'\t'))
        --end;
    return name.sliced(begin, end - begin);
}

bool sameName(QByteArrayView bytes, const QString& name)
{
    // One UTF-16 unit takes one to three UTF-8 bytes: rule out most names without decoding.
    if (name.size() > bytes.size() || name.size() * 3 < bytes.size())
        return false;
    // Stateless: a sequence cut short at the end of the name is an error, not a wait for more.
    // A byte order mark at the start of a name is a character of it, not to be dropped.
    QStringDecoder decoder(QStringDecoder::Utf8,
        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError() && decoded.compare(name, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); }

} // namespace

ProfileFile::ProfileFile(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
}

const QByteArray& ProfileFile::bytes() const { return m_bytes; }

// Expects trimmed names. Offsets count from the start of m_bytes, byte order mark included.
ProfileFile::Location ProfileFile::locate(const QString& section, const QString& key) const
{
    Location found;
    const QByteArrayView data(m_bytes);
    const qsizetype size = data.size();
    qsizetype lineBegin = contentStart();
    bool inSection = false;

    while (lineBegin < size) {
        qsizetype lineEnd = data.indexOf('\n', lineBegin);
        const qsizetype next = lineEnd < 0 ? size : lineEnd + 1;
        if (lineEnd < 0)
            lineEnd = size;
        // In "a=1\r\n" lineEnd moves from 4 to 3, while next stays 5.
        if (lineEnd > lineBegin && data[lineEnd - 1] == '\r')
            --lineEnd;
        const QByteArrayView line = trimmed(data.sliced(lineBegin, lineEnd - lineBegin));
        // Must come before the first continue, or a skipped line would be scanned forever.
        lineBegin = next;
        if (line.isEmpty())
            continue;

        if (line.front() == '[') {
            const qsizetype close = line.indexOf(']');
            if (close < 0)
                continue; // not a header, not an entry
            // Even a header repeating the same name ends the search, so a key found only in the
            // repeat counts as missing.
            if (inSection)
                break;
            if (sameName(trimmed(line.sliced(1, close - 1)), section)) {
                inSection = true;
                found.sectionFound = true;
                // Lets a section without entries take its first key right below the header.
                found.appendAt = next;
            }
            continue;
        }
        if (!inSection || line.front() == ';' || line.front() == '#')
            continue;
        // The first "=" splits the line: "a=b=c" is key "a" with value "b=c".
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArrayView name = trimmed(line.first(equals));
        if (name.isEmpty())
            continue;
        // Moves past entries only, so a new key lands above the comments and empty lines that
        // close the section.
        found.appendAt = next;
        if (sameName(name, key)) {
            const QByteArrayView value = trimmed(line.sliced(equals + 1));
            found.keyFound = true;
            found.valueBegin = value.data() - data.data();
            found.valueEnd = found.valueBegin + value.size();
            break;
        }
    }
    return found;
}

std::optional<QByteArray> ProfileFile::value(const QString& section, const QString& key) const
{
    const QString sectionName = trimmedName(section);
    const QString keyName = trimmedName(key);
    if (sectionName.isEmpty() || keyName.isEmpty())
        return std::nullopt;
    const Location found = locate(sectionName, keyName);
    if (!found.keyFound)
        return std::nullopt;
    // "key=" gives an empty array here, which is distinct from nullopt for a missing key.
    return m_bytes.sliced(found.valueBegin, found.valueEnd - found.valueBegin);
}

qsizetype ProfileFile::contentStart() const { return m_bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0; }

// Both results view string literals, so they stay valid while m_bytes is edited.
QByteArrayView ProfileFile::lineEnding() const
{
    const qsizetype lf = m_bytes.indexOf('\n');
    if (lf > 0 && m_bytes[lf - 1] == '\r')
        return "\r\n";
    return "\n";
}

bool ProfileFile::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString sectionName = trimmedName(section);
    const QString keyName = trimmedName(key);
    if (sectionName.isEmpty() || keyName.isEmpty())
        return false;
    // "[a]b]" would read back as section "a".
    if (hasLineBreak(sectionName) || sectionName.contains(u']'))
        return false;
    if (hasLineBreak(keyName) || keyName.contains(u'=') || keyName.front() == u'['
        || keyName.front() == u';' || keyName.front() == u'#')
        return false;
    if (hasLineBreak(value))
        return false;
    // toUtf8() would put replacement characters in place of lone surrogates.
    if (!sectionName.isValidUtf16() || !keyName.isValidUtf16() || !value.isValidUtf16())
        return false;

    const QByteArray valueBytes = value.toUtf8();
    const Location found = locate(sectionName, keyName);
    if (found.keyFound) {
        // In "k = 1" only the "1" is replaced; the blanks stay.
        m_bytes.replace(found.valueBegin, found.valueEnd - found.valueBegin, valueBytes);
        return true;
    }

    const QByteArrayView eol = lineEnding();
    QByteArray insert;
    // Adding y=2 to "[a]\nx=1" gives offset 7, after an unfinished line, so a line ending goes in
    // first.
    const qsizetype at = found.sectionFound ? found.appendAt : m_bytes.size();
    // A final CR already ends its line: completing it keeps that line as it was.
    if (at > contentStart() && m_bytes[at - 1] == '\r')
        insert += '\n';
    else if (at > contentStart() && m_bytes[at - 1] != '\n')
        insert += eol;
    if (!found.sectionFound) {
        insert += '[' + sectionName.toUtf8() + ']';
        insert += eol;
    }
    insert += keyName.toUtf8() + '=' + valueBytes;
    insert += eol;
    m_bytes.insert(at, insert);
    return true;
}

} // namespace entiform
