// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>

#include <vector>

namespace entiform {

// Rows of a text wrapped at a fixed number of character cells. Lines end at LF or CR LF. A line
// of units below U+1100 takes one cell a unit, so its rows are found by arithmetic; a line with
// wide characters or surrogates gets its row starts listed, filled greedily character by
// character (wide ones take two cells, a pair is never split). There an emoji sequence is one
// character of two cells. Positions are UTF-16 offsets 0..size.
class TextBoxLayout {
public:
    struct Row {
        qsizetype start = 0; // first unit of the row
        qsizetype end = 0; // one past the last unit, line terminator excluded
        qsizetype line = 0;
        bool lastOfLine = true;
    };

    TextBoxLayout();

    // Builds the line index in one pass over the text.
    void setText(const QString& text);
    const QString& text() const;

    // Cells a row holds; values below 1 count as 1. Rebuilds the row index.
    void setColumns(int columns);
    int columns() const;

    qsizetype lineCount() const;
    qsizetype lineStart(qsizetype line) const;
    // End of the line's content, before its terminator.
    qsizetype lineEnd(qsizetype line) const;
    qsizetype lineOfPosition(qsizetype pos) const;
    qsizetype rowsOfLine(qsizetype line) const;
    qsizetype firstRowOfLine(qsizetype line) const;

    qsizetype rowCount() const;
    Row row(qsizetype row) const;
    // A position where a wrapped line continues belongs to the later row, unless atRowEnd asks
    // for the end of the earlier one.
    qsizetype rowOfPosition(qsizetype pos, bool atRowEnd = false) const;
    // Cells from the start of the position's row to the position.
    int cellOfPosition(qsizetype pos, bool atRowEnd = false) const;
    // The boundary in the row nearest to a cell coordinate (fractional cells allowed).
    qsizetype positionAt(qsizetype row, double cell) const;
    // The character whose cells hold a cell coordinate of the row, or -1 where the row draws none.
    qsizetype characterAt(qsizetype row, double cell) const;

    // Moves a position inside a CR LF pair, a surrogate pair or an emoji sequence back to its
    // start, and clamps it to 0..size.
    qsizetype snap(qsizetype pos) const;
    qsizetype nextPosition(qsizetype pos) const;
    qsizetype previousPosition(qsizetype pos) const;

    // Cells of one code point: 2 for East Asian wide and full-width characters, else 1.
    static int cellWidth(char32_t codePoint);
    // Units of the code point at pos (2 for a surrogate pair) and its value.
    static char32_t codePointAt(QStringView text, qsizetype pos, int* units);
    // Cells and units of the character at pos: an emoji sequence, or one code point.
    static int characterCells(QStringView text, qsizetype pos, qsizetype* units);

private:
    bool isComplexLine(qsizetype line, qsizetype* index) const;
    void buildRows();

    QString m_text;
    int m_columns = 80;
    std::vector<qsizetype> m_lineStarts; // first unit of each line
    std::vector<qsizetype> m_complexLines; // sorted lines that need listed row starts
    std::vector<std::vector<qsizetype>> m_complexBreaks; // row starts (from line start) of each
    std::vector<qsizetype> m_rowPrefix; // first row of each line, plus the total at the end
};

} // namespace entiform
