// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace entiform {

// A small model of the profile-file rules, written from the rules and not from the reader's code,
// for checking it. The file is cut into lines once per state; each line is classified on its own
// (header, entry, or neither), then sections and keys are looked up by name.
//
// Lines end at LF; a CR before the LF, or a CR that ends the file, belongs to the line ending. A
// UTF-8 byte order mark at the start is not part of the first line. Blanks are space and tab.
// Names match when both are valid UTF-8 (a byte order mark in a name is a character) and equal
// code point by code point after simple case folding. The first matching header counts; its
// section runs to the next header. The first matching entry of that section counts.
class ProfileModel {
public:
    explicit ProfileModel(QByteArray bytes);

    const QByteArray& bytes() const;
    std::optional<QByteArray> value(const QString& section, const QString& key) const;
    // A write replaces the value between its blanks; a new key goes after the section's last
    // entry (after the header when there is none); a new section with its key goes at the end.
    // A file that does not end in a line break gets one first (LF only after a final CR). New
    // lines take the line ending of the file's first LF (CR LF when a CR is before it).
    bool setValue(const QString& section, const QString& key, const QString& value);

    // What each line holds, in file order: the written line and the lines a write adds are the
    // only ones that may differ between two states.
    enum class Kind { Other, Header, Entry };
    struct LineContent {
        Kind kind;
        QByteArray name;
        QByteArray value;
        bool operator==(const LineContent&) const = default;
    };
    std::vector<LineContent> lines() const;

private:
    struct Line {
        qsizetype next = 0; // start of the following line, or the file's size
        Kind kind = Kind::Other;
        QByteArray name;
        qsizetype valueBegin = 0;
        qsizetype valueEnd = 0;
    };
    struct Found {
        std::optional<std::size_t> header;
        std::optional<std::size_t> entry;
        std::optional<std::size_t> lastEntry;
    };

    void parse();
    Found find(const QString& section, const QString& key) const;

    QByteArray m_bytes;
    std::vector<Line> m_lines;
};

} // namespace entiform
