// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace entiform {

// A profile file ("[section]" lines followed by "key=value" lines) held as its raw bytes.
//
// Any bytes parse, in one pass over the data. Lines end at LF; a CR before the LF, or a CR that
// ends the file, belongs to the line ending. Blanks (space, tab) around names, around "=" and
// around a line are ignored. A line whose first non-blank character is ";" or "#" is a comment.
// Lines before the first section, lines without "=", lines with an empty key and lines starting
// with "[" but without "]" are no entries. A UTF-8 byte order mark at the start is skipped.
//
// Section and key names are decoded as UTF-8 and compared without regard to case; a name that is
// not valid UTF-8 matches nothing, and a byte order mark inside a name is part of it. When a
// section or key occurs more than once, the first one counts, for reading as for writing.
class ProfileFile {
public:
    ProfileFile() = default;
    explicit ProfileFile(QByteArray bytes);

    const QByteArray& bytes() const;

    // The value of the key with blanks around it removed; nullopt when section or key is missing.
    std::optional<QByteArray> value(const QString& section, const QString& key) const;

    // Replaces the key's value in place, or appends "key=value" after the last entry of the
    // section, or appends the section with the key at the end of the file. Every other byte is
    // kept. New lines take the file's line ending (that of its first line break; LF when it has
    // none). Returns false, changing nothing, for names or values that would not read back:
    // empty names, line breaks, "]" in a section name, "=" in a key, a key starting with "[", ";"
    // or "#", or invalid UTF-16.
    bool setValue(const QString& section, const QString& key, const QString& value);

private:
    struct Location {
        bool sectionFound = false;
        bool keyFound = false;
        qsizetype appendAt = 0; // start of the line after the section's last entry
        qsizetype valueBegin = 0;
        qsizetype valueEnd = 0;
    };

    Location locate(const QString& section, const QString& key) const;
    qsizetype contentStart() const; // after the byte order mark
    QByteArrayView lineEnding() const;

    QByteArray m_bytes;
};

} // namespace entiform
