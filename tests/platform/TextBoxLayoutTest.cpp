// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TextBoxLayout.h"

#include <QTest>

using namespace entiform;
using namespace Qt::StringLiterals;

using Positions = QList<qsizetype>;

// Checks how text is cut into lines and then into rows of a fixed number of cells, and how
// positions, rows and cells map to one another. Qt Test runs each private slot as a test, once for
// each row of the slot with the same name and a _data suffix. A test gives a fresh layout its
// text, sets the columns where wrapping matters, and compares the answers. Positions count UTF-16
// units, whereas cells count width, so a wide character or an emoji takes one or more units but
// two cells.
class TextBoxLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void lineIndex_data();
    void lineIndex();
    void rowsPerLine_data();
    void rowsPerLine();
    void rowBounds_data();
    void rowBounds();
    void positionToRowAndCell_data();
    void positionToRowAndCell();
    void cellToPosition_data();
    void cellToPosition();
    void stepping_data();
    void stepping();
    void rewrapKeepsText();
};

void TextBoxLayoutTest::lineIndex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Positions>("starts");
    QTest::addColumn<Positions>("ends");

    QTest::newRow("empty") << QString() << Positions { 0 } << Positions { 0 };
    QTest::newRow("one line") << u"abc"_s << Positions { 0 } << Positions { 3 };
    QTest::newRow("CR LF") << u"ab\r\ncd"_s << Positions { 0, 4 } << Positions { 2, 6 };
    QTest::newRow("lone LF") << u"ab\ncd"_s << Positions { 0, 3 } << Positions { 2, 5 };
    QTest::newRow("mixed") << u"a\nb\r\nc"_s << Positions { 0, 2, 5 } << Positions { 1, 3, 6 };
    QTest::newRow("trailing break") << u"ab\r\n"_s << Positions { 0, 4 } << Positions { 2, 4 };
    QTest::newRow("only breaks") << u"\r\n\r\n"_s << Positions { 0, 2, 4 } << Positions { 0, 2, 4 };
    QTest::newRow("lone CR is text") << u"a\rb"_s << Positions { 0 } << Positions { 3 };
    // Units are a0 CR1 CR2 LF3 b4. Only the CR directly before the LF belongs to the break, so the
    // first line ends at 2 and keeps the other CR as text.
    QTest::newRow("CR before CR LF") << u"a\r\r\nb"_s << Positions { 0, 4 } << Positions { 2, 5 };
    QTest::newRow("LF first") << u"\nx"_s << Positions { 0, 1 } << Positions { 0, 2 };
}

void TextBoxLayoutTest::lineIndex()
{
    QFETCH(QString, text);
    QFETCH(Positions, starts);
    QFETCH(Positions, ends);

    TextBoxLayout layout;
    layout.setText(text);
    QCOMPARE(layout.text(), text);
    // A failed QCOMPARE returns from the test, so the loop never asks for a line the layout lacks.
    QCOMPARE(layout.lineCount(), starts.size());
    for (qsizetype line = 0; line < starts.size(); ++line) {
        QCOMPARE(layout.lineStart(line), starts[line]);
        QCOMPARE(layout.lineEnd(line), ends[line]);
        QCOMPARE(layout.lineOfPosition(starts[line]), line);
        QCOMPARE(layout.lineOfPosition(ends[line]), line);
    }
}

// The rows column holds the expected number of rows for each line. A character too wide for the
// cells left moves whole to the next row, and an empty line still takes one row.
void TextBoxLayoutTest::rowsPerLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");
    QTest::addColumn<Positions>("rows");

    QTest::newRow("empty") << QString() << 10 << Positions { 1 };
    QTest::newRow("exactly full") << QString(10, u'x') << 10 << Positions { 1 };
    QTest::newRow("one over") << QString(11, u'x') << 10 << Positions { 2 };
    QTest::newRow("two and a half") << QString(25, u'x') << 10 << Positions { 3 };
    QTest::newRow("one column") << u"abc"_s << 1 << Positions { 3 };
    QTest::newRow("zero columns count as one") << u"abc"_s << 0 << Positions { 3 };
    QTest::newRow("negative columns count as one") << u"abc"_s << -4 << Positions { 3 };
    QTest::newRow("lines") << u"aaaa\r\n\r\nbbbbbbb"_s << 3 << Positions { 2, 1, 3 };
    QTest::newRow("lone LF lines") << u"aaaa\nbb\n"_s << 2 << Positions { 2, 1, 1 };
    QTest::newRow("terminator takes no cell") << u"xx\r\nyy"_s << 2 << Positions { 1, 1 };
    QTest::newRow("Latin one cell each") << u"\u00e9\u00e9\u00e9"_s << 2 << Positions { 2 };
    QTest::newRow("wide fits two") << u"\u3042\u3044\u3046"_s << 4 << Positions { 2 };
    // Two wide characters fill four of the five cells; the third does not fit in the one left, so
    // it starts row two.
    QTest::newRow("wide no half") << u"\u3042\u3044\u3046"_s << 5 << Positions { 2 };
    // A wide character gets a row of its own even when it is wider than the row, as wrapping could
    // not advance otherwise.
    QTest::newRow("wide in one column") << u"\u3042\u3044\u3046"_s << 1 << Positions { 3 };
    QTest::newRow("wide after narrow") << u"a\u3042b"_s << 2 << Positions { 3 };
    // An emoji sequence is one character of two cells, never split between rows.
    QTest::newRow("ZWJ family in two cells")
        << u"👨‍👩‍👧👨‍👩‍👧"_s << 2 << Positions { 2 };
    QTest::newRow("flags in two cells") << u"a🇯🇵🇫🇷"_s << 4 << Positions { 2 };
    QTest::newRow("keycap in two cells") << u"#️⃣#️⃣"_s << 4 << Positions { 1 };
    QTest::newRow("wide pair") << u"a\U0001F600b"_s << 2 << Positions { 3 };
    // This pair is one cell wide, unlike the emoji above: a and the pair fill two cells and b
    // wraps.
    QTest::newRow("narrow pair kept whole") << u"a\U0001D400b"_s << 2 << Positions { 2 };
    // The b is written \x62 because a hex escape runs on over every hex digit after it and would
    // swallow a plain b.
    QTest::newRow("lone surrogate") << u"a\xd800\x62"_s << 1 << Positions { 3 };
    QTest::newRow("wide and ASCII lines") << u"\u3042\u3044\r\nabcdef"_s << 3 << Positions { 2, 2 };
}

void TextBoxLayoutTest::rowsPerLine()
{
    QFETCH(QString, text);
    QFETCH(int, columns);
    QFETCH(Positions, rows);

    TextBoxLayout layout;
    layout.setText(text);
    layout.setColumns(columns);
    QCOMPARE(layout.columns(), std::max(columns, 1));
    QCOMPARE(layout.lineCount(), rows.size());
    // total is the sum of the rows in earlier lines, which must equal the line's first row. Lines
    // of 2, 1 and 3 rows start at rows 0, 2 and 3, and the text has 6.
    qsizetype total = 0;
    for (qsizetype line = 0; line < rows.size(); ++line) {
        QCOMPARE(layout.firstRowOfLine(line), total);
        QCOMPARE(layout.rowsOfLine(line), rows[line]);
        total += rows[line];
    }
    QCOMPARE(layout.rowCount(), total);
}

void TextBoxLayoutTest::rowBounds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");
    QTest::addColumn<Positions>("starts");
    QTest::addColumn<Positions>("ends");
    QTest::addColumn<Positions>("lines");

    QTest::newRow("wrapped line") << QString(25, u'x') << 10 << Positions { 0, 10, 20 }
                                  << Positions { 10, 20, 25 } << Positions { 0, 0, 0 };
    // Units are a0 to e4, CR5 LF6, CR7 LF8, f9 g10. The empty second line is the row from 7 to 7.
    QTest::newRow("lines") << u"abcde\r\n\r\nfg"_s << 3 << Positions { 0, 3, 7, 9 }
                           << Positions { 3, 5, 7, 11 } << Positions { 0, 0, 1, 2 };
    // a and b leave one cell of three, too little for the emoji, so the row ends at 2. The next
    // holds the pair and c, 2 + 1 cells, and ends at 5.
    QTest::newRow("pair whole") << u"ab\U0001F600cd"_s << 3 << Positions { 0, 2, 5 }
                                << Positions { 2, 5, 6 } << Positions { 0, 0, 0 };
    QTest::newRow("wide") << u"\u3042\u3044\u3046"_s << 4 << Positions { 0, 2 }
                          << Positions { 2, 3 } << Positions { 0, 0 };
}

void TextBoxLayoutTest::rowBounds()
{
    QFETCH(QString, text);
    QFETCH(int, columns);
    QFETCH(Positions, starts);
    QFETCH(Positions, ends);
    QFETCH(Positions, lines);

    TextBoxLayout layout;
    layout.setText(text);
    layout.setColumns(columns);
    QCOMPARE(layout.rowCount(), starts.size());
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const TextBoxLayout::Row r = layout.row(i);
        QCOMPARE(r.start, starts[i]);
        QCOMPARE(r.end, ends[i]);
        QCOMPARE(r.line, lines[i]);
        const bool last = i + 1 == starts.size() || lines[i + 1] != lines[i];
        QCOMPARE(r.lastOfLine, last);
    }
    // Rows out of range clamp to the first and the last.
    QCOMPARE(layout.row(-3).start, starts.first());
    QCOMPARE(layout.row(starts.size() + 5).start, starts.last());
}

// A wrap point is both the end of one row and the start of the next. atRowEnd chooses: position 10
// at ten columns is row 1, cell 0 without it and row 0, cell 10 with it.
void TextBoxLayoutTest::positionToRowAndCell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");
    // Qt Test requires the exact column type, so the rows wrap their literals in qsizetype.
    QTest::addColumn<qsizetype>("pos");
    QTest::addColumn<bool>("atRowEnd");
    QTest::addColumn<qsizetype>("row");
    QTest::addColumn<int>("cell");

    const QString line25(25, u'x');
    QTest::newRow("start") << line25 << 10 << qsizetype(0) << false << qsizetype(0) << 0;
    QTest::newRow("start at row end") << line25 << 10 << qsizetype(0) << true << qsizetype(0) << 0;
    QTest::newRow("inside") << line25 << 10 << qsizetype(13) << false << qsizetype(1) << 3;
    QTest::newRow("wrap point") << line25 << 10 << qsizetype(10) << false << qsizetype(1) << 0;
    QTest::newRow("wrap point at row end")
        << line25 << 10 << qsizetype(10) << true << qsizetype(0) << 10;
    QTest::newRow("line end") << line25 << 10 << qsizetype(25) << false << qsizetype(2) << 5;
    // A line that exactly fills its rows gets no empty row after it, so position 20 stays at cell
    // 10 of row 1 even without atRowEnd.
    QTest::newRow("full line end")
        << QString(20, u'x') << 10 << qsizetype(20) << false << qsizetype(1) << 10;
    QTest::newRow("past the end") << line25 << 10 << qsizetype(99) << false << qsizetype(2) << 5;
    QTest::newRow("before the start")
        << line25 << 10 << qsizetype(-7) << false << qsizetype(0) << 0;
    const QString lines = u"abcde\r\nfg"_s;
    QTest::newRow("before CR") << lines << 3 << qsizetype(5) << false << qsizetype(1) << 2;
    QTest::newRow("inside CR LF") << lines << 3 << qsizetype(6) << false << qsizetype(1) << 2;
    QTest::newRow("next line") << lines << 3 << qsizetype(7) << false << qsizetype(2) << 0;
    QTest::newRow("text end") << lines << 3 << qsizetype(9) << false << qsizetype(2) << 2;
    const QString wide = u"\u3042\u3044\u3046"_s;
    QTest::newRow("wide cells") << wide << 4 << qsizetype(1) << false << qsizetype(0) << 2;
    QTest::newRow("wide wrap") << wide << 4 << qsizetype(2) << false << qsizetype(1) << 0;
    QTest::newRow("wide wrap at row end") << wide << 4 << qsizetype(2) << true << qsizetype(0) << 4;
    const QString pair = u"a\U0001F600b"_s;
    QTest::newRow("after pair") << pair << 10 << qsizetype(3) << false << qsizetype(0) << 3;
    // Position 2 is between the two surrogates and counts as the pair's start, cell 1.
    QTest::newRow("inside pair") << pair << 10 << qsizetype(2) << false << qsizetype(0) << 1;
}

void TextBoxLayoutTest::positionToRowAndCell()
{
    QFETCH(QString, text);
    QFETCH(int, columns);
    QFETCH(qsizetype, pos);
    QFETCH(bool, atRowEnd);
    QFETCH(qsizetype, row);
    QFETCH(int, cell);

    TextBoxLayout layout;
    layout.setText(text);
    layout.setColumns(columns);
    QCOMPARE(layout.rowOfPosition(pos, atRowEnd), row);
    QCOMPARE(layout.cellOfPosition(pos, atRowEnd), cell);
}

// A fractional cell goes to the nearest character boundary, and rows and cells out of range are
// clamped. In row 1, which starts at 10, cell 2.4 gives 12 and 2.6 gives 13.
void TextBoxLayoutTest::cellToPosition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");
    QTest::addColumn<qsizetype>("row");
    QTest::addColumn<double>("cell");
    QTest::addColumn<qsizetype>("pos");

    const QString line25(25, u'x');
    QTest::newRow("left of row") << line25 << 10 << qsizetype(1) << -3.0 << qsizetype(10);
    QTest::newRow("rounds down") << line25 << 10 << qsizetype(1) << 2.4 << qsizetype(12);
    QTest::newRow("rounds up") << line25 << 10 << qsizetype(1) << 2.6 << qsizetype(13);
    // The row ends at 20, which is also where row 2 starts; nothing in the returned position tells
    // which of the two rows was meant.
    QTest::newRow("right of row") << line25 << 10 << qsizetype(1) << 40.0 << qsizetype(20);
    QTest::newRow("right of last row") << line25 << 10 << qsizetype(2) << 9.0 << qsizetype(25);
    QTest::newRow("row past the end") << line25 << 10 << qsizetype(8) << 1.0 << qsizetype(21);
    QTest::newRow("empty line") << u"ab\r\n\r\ncd"_s << 10 << qsizetype(1) << 5.0 << qsizetype(4);
    const QString wide = u"\u3042\u3044\u3046"_s;
    QTest::newRow("wide left half") << wide << 10 << qsizetype(0) << 0.9 << qsizetype(0);
    QTest::newRow("wide right half") << wide << 10 << qsizetype(0) << 1.1 << qsizetype(1);
    QTest::newRow("wide second row") << wide << 4 << qsizetype(1) << 1.5 << qsizetype(3);
    // The pair covers cells 1 to 3 with its middle at 2, so 2.2 goes to the boundary after it,
    // position 3.
    QTest::newRow("pair") << u"a\U0001F600b"_s << 10 << qsizetype(0) << 2.2 << qsizetype(3);
}

void TextBoxLayoutTest::cellToPosition()
{
    QFETCH(QString, text);
    QFETCH(int, columns);
    QFETCH(qsizetype, row);
    QFETCH(double, cell);
    QFETCH(qsizetype, pos);

    TextBoxLayout layout;
    layout.setText(text);
    layout.setColumns(columns);
    QCOMPARE(layout.positionAt(row, cell), pos);
}

// A position inside a character snaps back to its start, and steps go on from there: in a CR LF b,
// position 2 snaps to 1, so next is 3 and previous 0. Steps stop at 0 and at the text's end.
void TextBoxLayoutTest::stepping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("pos");
    QTest::addColumn<qsizetype>("snapped");
    QTest::addColumn<qsizetype>("next");
    QTest::addColumn<qsizetype>("previous");

    const QString crlf = u"a\r\nb"_s;
    QTest::newRow("before CR LF") << crlf << qsizetype(1) << qsizetype(1) << qsizetype(3)
                                  << qsizetype(0);
    QTest::newRow("inside CR LF") << crlf << qsizetype(2) << qsizetype(1) << qsizetype(3)
                                  << qsizetype(0);
    QTest::newRow("after CR LF") << crlf << qsizetype(3) << qsizetype(3) << qsizetype(4)
                                 << qsizetype(1);
    QTest::newRow("lone CR") << u"a\rb"_s << qsizetype(1) << qsizetype(1) << qsizetype(2)
                             << qsizetype(0);
    const QString pair = u"x\U0001F600y"_s;
    QTest::newRow("before pair") << pair << qsizetype(1) << qsizetype(1) << qsizetype(3)
                                 << qsizetype(0);
    QTest::newRow("inside pair") << pair << qsizetype(2) << qsizetype(1) << qsizetype(3)
                                 << qsizetype(0);
    QTest::newRow("after pair") << pair << qsizetype(3) << qsizetype(3) << qsizetype(4)
                                << qsizetype(1);
    // x is at 0, the family spans 1 to 9, the flag 9 to 13, and y is at 13.
    const QString emoji = u"x👨‍👩‍👧🇯🇵y"_s;
    QTest::newRow("before family")
        << emoji << qsizetype(1) << qsizetype(1) << qsizetype(9) << qsizetype(0);
    QTest::newRow("inside family")
        << emoji << qsizetype(4) << qsizetype(1) << qsizetype(9) << qsizetype(0);
    QTest::newRow("inside flag") << emoji << qsizetype(11) << qsizetype(9) << qsizetype(13)
                                 << qsizetype(1);
    QTest::newRow("after flag") << emoji << qsizetype(13) << qsizetype(13) << qsizetype(14)
                                << qsizetype(9);
    QTest::newRow("below zero") << pair << qsizetype(-2) << qsizetype(0) << qsizetype(1)
                                << qsizetype(0);
    QTest::newRow("past the end") << pair << qsizetype(50) << qsizetype(4) << qsizetype(4)
                                  << qsizetype(3);
    QTest::newRow("empty") << QString() << qsizetype(0) << qsizetype(0) << qsizetype(0)
                           << qsizetype(0);
}

void TextBoxLayoutTest::stepping()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, pos);
    QFETCH(qsizetype, snapped);
    QFETCH(qsizetype, next);
    QFETCH(qsizetype, previous);

    TextBoxLayout layout;
    layout.setText(text);
    QCOMPARE(layout.snap(pos), snapped);
    QCOMPARE(layout.nextPosition(pos), next);
    QCOMPARE(layout.previousPosition(pos), previous);
}

void TextBoxLayoutTest::rewrapKeepsText()
{
    // Every unit lies in exactly one row, in order, whatever the width.
    const QString text = u"&#12354;&#x41;\r\n\u3042\U0001F600z\nabcdefghij\r\n\r\n"_s;
    TextBoxLayout layout;
    layout.setText(text);
    // The widest line, the first, has 14 cells, so the widths run from one cell a row to lines
    // that no longer wrap.
    for (int columns = 1; columns <= 20; ++columns) {
        layout.setColumns(columns);
        QString joined;
        qsizetype expected = 0;
        for (qsizetype i = 0; i < layout.rowCount(); ++i) {
            const TextBoxLayout::Row r = layout.row(i);
            // expected carries the position where the row before left off, so a gap or an overlap
            // fails here.
            QCOMPARE(r.start, expected);
            joined += QStringView(text).mid(r.start, r.end - r.start);
            // After a line's last row the next row starts past the terminator; within a line it
            // starts where this one ends.
            expected = r.lastOfLine && r.line + 1 < layout.lineCount()
                ? layout.lineStart(r.line + 1)
                : r.end;
            if (r.lastOfLine && r.line + 1 < layout.lineCount())
                joined += QStringView(text).mid(r.end, expected - r.end);
            // A wrap point belongs to the row it starts when atRowEnd is left out.
            QCOMPARE(layout.rowOfPosition(r.start), i);
        }
        QCOMPARE(joined, text);
    }
}

// Runs the tests without an application object, so ones that need widgets or the clipboard do not
// belong here.
QTEST_APPLESS_MAIN(TextBoxLayoutTest)
#include "TextBoxLayoutTest.moc"
