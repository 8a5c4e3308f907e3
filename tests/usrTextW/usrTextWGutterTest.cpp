// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "DrawingSurface.h"
#include "EditWindow.h"
#include "PropertyBag.h"
#include "usrTextW.h"

#include <QMimeData>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <cmath>
#include <memory>

using namespace entiform;

namespace {

// Returns a shown multi-line control whose gutter is already drawn, or null when its window is not
// exposed in time, so callers test the pointer before they use it.
std::unique_ptr<usrTextW> showBox(
    qint32 mode, qint32 scrollBars, const QString& text, QSize size = QSize(320, 240))
{
    PropertyBag bag;
    bag.writeProperty(QStringLiteral("MultiLine"), true, false);
    bag.writeProperty(QStringLiteral("ScrollBars"), scrollBars, 0);
    bag.writeProperty(QStringLiteral("Mode"), mode, 0);
    auto box = std::make_unique<usrTextW>();
    box->resize(size);
    // Has to come before setText(): it makes the edit window, and a text set without one is lost.
    box->ReadProperties(bag);
    box->setText(text);
    box->show();
    if (!QTest::qWaitForWindowExposed(box.get()))
        return nullptr;
    // Draws the gutter now, so that a test can read surface() straight away without waiting for a
    // paint event.
    box->TextBoxScroll();
    return box;
}

// No break follows the last line, so the edit window gets exactly count lines. A count of 0 gives
// an empty text.
QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

// Anything but pure white counts, the grey of smoothed glyph edges included, so the helpers built
// on this need the control's default white background.
bool isInk(const QImage& image, int x, int y) { return image.pixel(x, y) != qRgb(255, 255, 255); }

// Both edges belong to the area, as QRect's right() is left + width - 1. An empty area has no ink.
// The area must lie inside the image, since pixel() has no valid answer outside it.
bool inkIn(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isInk(image, x, y))
                return true;
    return false;
}

int rowHeight(const usrTextW& box) { return qRound(box.surface().TextHeight(QStringLiteral("a"))); }

// The rows a line of the edit window covers, in the control's coordinates.
QPair<int, int> lineRows(const usrTextW& box, int line)
{
    // line counts from 0 and must exist, as findBlockByNumber() gives an invalid block otherwise.
    EditWindow* edit = box.hText();
    QTextCursor cursor(edit->document()->findBlockByNumber(line));
    const QRect caret = edit->cursorRect(cursor);
    // cursorRect() is relative to the viewport. mapTo() adds the edit window's place in the
    // control, which is 40 across and 16 down in mode 2.
    const QPoint top = edit->viewport()->mapTo(&box, caret.topLeft());
    // The last row is included: a line at 16 with a height of 12 covers rows 16 to 27.
    return { top.y(), top.y() + caret.height() - 1 };
}

// The gutter as it looks with `count` numbers from `first`, each at the top of the edit window's
// line on view, from `firstLine` on.
QImage expectedNumbers(const usrTextW& box, qint64 first, int count, int firstLine)
{
    // A second surface with the control's font, colour and size draws the numbers anew. The
    // comparison thus fits the fonts of the machine it runs on, which a stored picture would not.
    DrawingSurface reference;
    reference.setFont(box.surface().Font());
    reference.setForeColor(box.surface().ForeColor());
    reference.Resize(box.width(), box.height());
    reference.Cls();
    // The digits end on a whole pixel, a column's width and 3 pixels before the gutter's edge.
    const long digitsEnd = std::lrint(40 - reference.TextWidth(QStringLiteral("a")) - 3);
    for (int k = 0; k < count; ++k) {
        const qint64 i = first + k;
        // The measured width includes a leading space. With characters 6 pixels wide digitsEnd is
        // 40 - 6 - 3 = 31, and " 12" starts at 31 - 18 = 13.
        reference.setCurrentX(
            static_cast<qreal>(digitsEnd) - reference.TextWidth(u' ' + QString::number(i)));
        // The height comes from the edit window's own line, not from a multiple of the row height,
        // so scrolling and rounded line heights are accounted for.
        reference.setCurrentY(lineRows(box, firstLine + k).first);
        reference.printNumber(i);
    }
    return reference.Image();
}

// Numbers lie left of the gutter's edge at x = 38.
QRect numberBand(int top, int row, int height, int rows = 1)
{
    // A width of 36 covers x 0 to 35 and stays clear of the edge line. top is 16 with a ruler and
    // 0 without: top 16, row 2 and height 12 start at y 40.
    return QRect(0, top + row * height, 36, rows * height);
}

// Rows of the surface with ink left of the gutter's edge, as runs [first, last].
QList<QPair<int, int>> inkRuns(const QImage& image, int top)
{
    QList<QPair<int, int>> runs;
    for (int y = top; y < image.height(); ++y) {
        if (!inkIn(image, QRect(0, y, 36, 1)))
            continue;
        // A row right below the last run extends it, and a blank row in between starts a new one:
        // ink at rows 3, 4, 5 and 9 gives [3, 5] and [9, 9].
        if (!runs.isEmpty() && runs.last().second == y - 1)
            runs.last().second = y;
        else
            runs.append({ y, y });
    }
    return runs;
}

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without it, which then runs once a row, so such a pair has to be renamed together.
class usrTextWGutterTest : public QObject {
    Q_OBJECT

private slots:
    void rulerTicksAndLabels();
    void numbersSitBesideTheirLines_data();
    void numbersSitBesideTheirLines();
    void lineNumbersOfThreeLines_data();
    void lineNumbersOfThreeLines();
    void numbersFollowScrolling_data();
    void numbersFollowScrolling();
    void numbersEndAtTheSamePixel_data();
    void numbersEndAtTheSamePixel();
    void keystrokeRedraws();
    void gutterClickSelectsLine_data();
    void gutterClickSelectsLine();
    void clickOnLine40000();
    void caretMarkersUseXorPen();
    void modeZeroShowsNoNumbers();
    void filesDroppedOnTheControl();
};

void usrTextWGutterTest::rulerTicksAndLabels()
{
    const auto box = showBox(2, 2, QStringLiteral("abc"));
    QVERIFY(box);
    const QImage& surface = box->surface().Image();
    // A ruler column is as wide as "a", so column n stands at x = 40 + n * c.
    const int c = qRound(box->surface().TextWidth(QStringLiteral("a")));
    QVERIFY(c > 0);
    const int x0 = 40;
    const int x5 = 40 + 5 * c;
    const int x10 = 40 + 10 * c;
    // Long ticks at columns 0 and 10, from y 1 to the ruler's lower edge.
    for (const int x : { x0, x10 }) {
        QVERIFY(!isInk(surface, x, 0));
        QVERIFY(isInk(surface, x, 1));
        QVERIFY(isInk(surface, x, 7));
        QVERIFY(isInk(surface, x, 14));
    }
    // A medium tick at column 5, short ticks between.
    QVERIFY(!isInk(surface, x5, 7));
    QVERIFY(isInk(surface, x5, 8));
    QVERIFY(isInk(surface, x5, 14));
    QVERIFY(!isInk(surface, x0 + c, 11));
    // A short tick starts at y 12, against 8 for the medium and 1 for the long one.
    QVERIFY(isInk(surface, x0 + c, 12));
    // Labels beside the long ticks, none beside the medium one.
    QVERIFY(inkIn(surface, QRect(x0 + 1, 0, 2 * c - 1, 8)));
    // The area starts one pixel past the long tick, and its rows 0 to 7 end above the medium and
    // short ticks, so ink in it comes from a label.
    QVERIFY(inkIn(surface, QRect(x10 + 1, 0, 2 * c - 1, 8)));
    QVERIFY(!inkIn(surface, QRect(x5 + 1, 0, 2 * c - 1, 8)));
    // The ruler's lower edge and the gutter's edge.
    QVERIFY(isInk(surface, 5, 15));
    QVERIFY(isInk(surface, 300, 15));
    QVERIFY(!isInk(surface, 38, 10));
    // The gutter's edge starts below the ruler: column 38 is blank at row 10 and drawn from row
    // 16.
    QVERIFY(isInk(surface, 38, 16));
    QVERIFY(isInk(surface, 38, 230));
}

void usrTextWGutterTest::numbersSitBesideTheirLines_data()
{
    QTest::addColumn<qint32>("mode");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("fontSize");
    QTest::newRow("Mode 1, 240 px") << 1 << 240 << 9.0f;
    // Tall boxes show errors that add up: half a pixel too much for each line is 20 pixels after
    // 40 lines, while the first few lines would still look right.
    QTest::newRow("Mode 1, 1000 px") << 1 << 1000 << 9.0f;
    QTest::newRow("Mode 2, 1000 px") << 2 << 1000 << 9.0f;
    QTest::newRow("Mode 1, 1000 px, 12 pt") << 1 << 1000 << 12.0f;
    QTest::newRow("Mode 2, 600 px, 7 pt") << 2 << 600 << 7.0f;
}

void usrTextWGutterTest::numbersSitBesideTheirLines()
{
    QFETCH(qint32, mode);
    QFETCH(int, height);
    QFETCH(float, fontSize);
    const auto box = showBox(mode, 2, numberedLines(300), QSize(320, height));
    QVERIFY(box);
    box->setFontSize(fontSize);
    // The new size changes the line heights, so the gutter is drawn again before its pixels are
    // read.
    box->TextBoxScroll();
    const int top = mode == 2 ? 16 : 0;
    const QList<QPair<int, int>> runs = inkRuns(box->surface().Image(), top);
    // Without runs the loop below would pass having compared nothing.
    QVERIFY(runs.size() > 5);
    // Each number's glyphs lie within the rows of its own line, down to the bottom of the box.
    for (int i = 0; i < runs.size(); ++i) {
        // Run i belongs to line i because the text is not scrolled and blank rows part each number
        // from the next.
        const QPair<int, int> line = lineRows(*box, i);
        if (line.first >= box->height())
            break;
        // The ink has to lie within the line, not fill it, as digits are lower than the full line
        // height.
        QVERIFY2(runs.at(i).first >= line.first && runs.at(i).second <= line.second,
            qPrintable(QStringLiteral("number %1 at rows %2-%3, its line at %4-%5")
                           .arg(i + 1)
                           .arg(runs.at(i).first)
                           .arg(runs.at(i).second)
                           .arg(line.first)
                           .arg(line.second)));
    }
}

void usrTextWGutterTest::lineNumbersOfThreeLines_data()
{
    QTest::addColumn<qint32>("mode");
    QTest::addColumn<int>("top");
    QTest::newRow("Mode 1") << 1 << 0;
    QTest::newRow("Mode 2") << 2 << 16;
}

void usrTextWGutterTest::lineNumbersOfThreeLines()
{
    QFETCH(qint32, mode);
    QFETCH(int, top);
    const auto box = showBox(mode, 2, QStringLiteral("one\r\ntwo\r\nthree"));
    QVERIFY(box);
    const int h = rowHeight(*box);
    const QImage& surface = box->surface().Image();
    // Three rows in one band, so the spaces between the numbers are compared too.
    const QRect numbers = numberBand(top, 0, h, 3);
    QCOMPARE(surface.copy(numbers), expectedNumbers(*box, 1, 3, 0).copy(numbers));
    // Two blank images would also be equal, so each row must hold ink as well.
    for (int row = 0; row < 3; ++row)
        QVERIFY(inkIn(surface, numberBand(top, row, h)));
    // The five rows below the last line stay empty: a row without a line gets no number.
    QVERIFY(!inkIn(surface, numberBand(top, 3, h, 5)));
}

void usrTextWGutterTest::numbersFollowScrolling_data()
{
    QTest::addColumn<qint32>("scrollBars");
    QTest::addColumn<int>("first");
    // Scrolled down by 10 lines, the line with index 10 is on top, and its number is 11.
    QTest::newRow("vertical scroll bar") << 2 << 11;
    QTest::newRow("no scroll bar: numbers start at 1") << 0 << 1;
}

void usrTextWGutterTest::numbersFollowScrolling()
{
    QFETCH(qint32, scrollBars);
    QFETCH(int, first);
    const auto box = showBox(1, scrollBars, numberedLines(60));
    QVERIFY(box);
    box->hText()->verticalScrollBar()->setValue(10);
    QTRY_COMPARE(box->hText()->document()->findBlock(0).isValid(), true);
    const int h = rowHeight(*box);
    // The band limits both images to the three numbers that expectedNumbers() draws; the control's
    // surface has more of them further down.
    const QRect band = numberBand(0, 0, h, 3);
    // The edit window's repaint after scrolling redraws the gutter through the hook.
    QTRY_COMPARE(box->surface().Image().copy(band), expectedNumbers(*box, first, 3, 10).copy(band));
}

// Right-aligned: the ink of numbers with the same last digit ends in the same column, whatever
// their number of digits (lines 1 to 9 beside 11 to 19, 21 to 29 ... and 101 to 109).
void usrTextWGutterTest::numbersEndAtTheSamePixel_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<float>("fontSize");
    for (const float size : { 9.0f, 10.0f, 11.0f }) {
        QTest::addRow("fixed pitch, %g pt", static_cast<double>(size)) << QString() << size;
        QTest::addRow("proportional, %g pt", static_cast<double>(size))
            << QStringLiteral("DejaVu Sans") << size;
    }
}

void usrTextWGutterTest::numbersEndAtTheSamePixel()
{
    QFETCH(QString, font);
    QFETCH(float, fontSize);
    // A machine without the fixed-pitch Japanese fonts falls back to a proportional one, whose
    // digits are not as wide as its "a".
    const QString face = QStringLiteral("ＭＳ ゴシック");
    const QStringList substitutes = QFont::substitutes(face);
    // QFont keeps substitutions for the whole process. The guard restores them on each way out,
    // the early return of a failed QVERIFY included, or later tests would run with the font set
    // here.
    const auto restore = qScopeGuard([&] {
        QFont::removeSubstitutions(face);
        QFont::insertSubstitutions(face, substitutes);
    });
    if (!font.isEmpty()) {
        // insertSubstitution() appends to the list, so earlier entries are removed first; they
        // would win over font otherwise.
        QFont::removeSubstitutions(face);
        QFont::insertSubstitution(face, font);
    }
    const auto box = showBox(2, 2, numberedLines(130), QSize(320, 900));
    QVERIFY(box);
    box->setFontSize(fontSize);
    // Ends are grouped by last digit because glyphs fill their cells differently: a 1 and an 8 in
    // equal cells may end at different pixels.
    QMap<int, QList<int>> endsByLastDigit;
    // The two passes look at numbers from 1 to 30 and from 97 to 126 at most, which brings in one,
    // two and three digits.
    for (const int first : { 0, 96 }) {
        box->hText()->verticalScrollBar()->setValue(first);
        box->TextBoxScroll();
        const QImage& surface = box->surface().Image();
        for (int line = first; line < first + 30; ++line) {
            const QPair<int, int> rows = lineRows(*box, line);
            // A line cut off by the bottom edge shows only part of its number, so the pass ends
            // there.
            if (rows.second >= surface.height())
                break;
            // x runs to the right, so the last hit is the number's right end; -1 stays when no
            // column has ink.
            int end = -1;
            for (int x = 0; x < 36; ++x) {
                if (inkIn(surface, QRect(x, rows.first, 1, rows.second - rows.first + 1)))
                    end = x;
            }
            QVERIFY2(end >= 0, qPrintable(QStringLiteral("no number at line %1").arg(line + 1)));
            endsByLastDigit[(line + 1) % 10].append(end);
        }
    }
    for (auto digit = endsByLastDigit.cbegin(); digit != endsByLastDigit.cend(); ++digit) {
        // A digit seen only once would agree with itself, so several ends are required before they
        // are compared.
        QVERIFY(digit.value().size() >= 4);
        QStringList ends;
        for (const int end : digit.value())
            ends << QString::number(end);
        // The ends agree when the first of them occurs as often as there are entries.
        QVERIFY2(digit.value().count(digit.value().first()) == digit.value().size(),
            qPrintable(
                QStringLiteral("last digit %1 ends at %2").arg(digit.key()).arg(ends.join(u' '))));
    }
}

void usrTextWGutterTest::keystrokeRedraws()
{
    const auto box = showBox(2, 2, QStringLiteral("one\r\ntwo\r\nthree"));
    QVERIFY(box);
    const int h = rowHeight(*box);
    // The fourth row is blank at first, so the number found there later can come only from the
    // typing.
    QVERIFY(!inkIn(box->surface().Image(), numberBand(16, 3, h)));
    // At the end of the text Return adds a fourth line instead of splitting an earlier one.
    box->setSelStart(box->hText()->textLength());
    QTest::keyClick(box->hText(), Qt::Key_Return);
    QTest::keyClick(box->hText(), Qt::Key_D);
    const QRect band = numberBand(16, 0, h, 4);
    // Compared without waiting: the gutter has to be redrawn by the time keyClick() returns.
    QCOMPARE(box->surface().Image().copy(band), expectedNumbers(*box, 1, 4, 0).copy(band));
}

void usrTextWGutterTest::gutterClickSelectsLine_data()
{
    QTest::addColumn<qint32>("mode");
    QTest::newRow("Mode 1") << 1;
    QTest::newRow("Mode 2") << 2;
}

void usrTextWGutterTest::gutterClickSelectsLine()
{
    QFETCH(qint32, mode);
    const auto box = showBox(mode, 2, numberedLines(5));
    QVERIFY(box);
    box->setSelStart(2);
    const QTextBlock third = box->hText()->document()->findBlockByNumber(2);
    const int lineMiddle = box->hText()->cursorRect(QTextCursor(third)).center().y();
    // lineMiddle is relative to the edit window; its top, 16 in mode 2, is added to get the
    // control's y.
    QTest::mouseClick(box.get(), Qt::LeftButton, Qt::NoModifier,
        QPoint(10, box->hText()->geometry().top() + lineMiddle));
    QCOMPARE(box->SelText(), QStringLiteral("line 3"));
    QCOMPARE(box->SelStart(), usrTextW::GetLineIndex(box->hText(), 3));
    QTRY_VERIFY(box->hText()->hasFocus());
    // The line marker sits beside line 3.
    const int markerTop = box->shpRuler(1).top() - box->hText()->geometry().top();
    QVERIFY(box->shpRuler(1).Visible());
    // The marker's top is relative to the control and the caret's to the edit window, hence the
    // subtraction above.
    QCOMPARE(markerTop, box->hText()->cursorRect(QTextCursor(third)).top());
}

void usrTextWGutterTest::clickOnLine40000()
{
    const auto box = showBox(1, 2, numberedLines(50000));
    QVERIFY(box);
    box->sJumpLine(40000);
    // sJumpLine() leaves the scroll position alone, so the caret's line has to be brought into
    // view before its y means anything.
    box->hText()->ensureCursorVisible();
    const int y = box->hText()->cursorRect().center().y();
    // GetTextBoxLineFromPos() counts from 0, sJumpLine() from 1.
    QCOMPARE(usrTextW::GetTextBoxLineFromPos(box->hText(), 5, y), 39999);
    box->setSelStart(0);
    box->hText()->verticalScrollBar()->setValue(39990);
    const QTextBlock target = box->hText()->document()->findBlockByNumber(39999);
    const int middle = box->hText()->cursorRect(QTextCursor(target)).center().y();
    // Mode 1 has no ruler, so the edit window and the control share their y and no offset is
    // added.
    QTest::mouseClick(box.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, middle));
    QCOMPARE(box->SelText(), QStringLiteral("line 40000"));
    QCOMPARE(box->SelStart(), usrTextW::GetLineIndex(box->hText(), 40000));
}

void usrTextWGutterTest::caretMarkersUseXorPen()
{
    const auto box = showBox(2, 2, QStringLiteral("first\r\nsecond"));
    QVERIFY(box);
    // "first" and CR LF take 7 positions, so 9 is two characters into "second".
    box->setSelStart(9);
    box->TextBoxScroll();
    const QPoint caret = box->hText()->caretPoint();
    const Shape& column = box->shpRuler(0);
    const Shape& line = box->shpRuler(1);
    QVERIFY(column.Visible());
    QVERIFY(line.Visible());
    // Marker 0 shows the caret's column and marker 1 its line; both are placed in the control's
    // coordinates, hence the 40 and 16.
    QCOMPARE(column.left(), 40 + caret.x());
    QCOMPARE(line.top(), 16 + caret.y());
    QCOMPARE(line.Width(), 40);
    // grab() gives the control as painted, markers included, while surface() holds the drawing
    // beneath them.
    const QImage screen = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& surface = box->surface().Image();
    bool yellow = false;
    // The column marker is looked at in rows 0 to 14 only, above the ruler's lower edge.
    for (const QRect& area : { column.rect().intersected(QRect(0, 0, 320, 15)), line.rect() }) {
        QVERIFY(!area.isEmpty());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                // Only the blue bits flip: white 0xFFFFFF becomes yellow 0xFFFF00, and a second
                // flip would bring the white back.
                QCOMPARE(screen.pixel(x, y), surface.pixel(x, y) ^ 0x000000FFu);
                yellow = yellow || screen.pixel(x, y) == qRgb(255, 255, 0);
            }
        }
    }
    // At least one white pixel must have been under a marker, which proves that a marker was
    // visibly drawn.
    QVERIFY(yellow);
}

void usrTextWGutterTest::modeZeroShowsNoNumbers()
{
    const auto box = showBox(0, 2, QStringLiteral("one\r\ntwo\r\nthree"));
    QVERIFY(box);
    QCOMPARE(box->hText()->geometry(), box->rect());
    QVERIFY(!inkIn(box->surface().Image(), QRect(0, 16, 320, 224)));
    box->setMode(1);
    // No event loop runs between setMode() and these checks, so the edit window's move and the new
    // numbers must both be done when it returns.
    QCOMPARE(box->hText()->geometry(), QRect(40, 0, 280, 240));
    QVERIFY(inkIn(box->surface().Image(), numberBand(0, 0, rowHeight(*box))));
}

void usrTextWGutterTest::filesDroppedOnTheControl()
{
    const auto box = showBox(1, 2, QStringLiteral("keep"));
    QVERIFY(box);
    QMimeData mime;
    mime.setUrls({ QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")) });
    // x 10 is left of the edit window, which starts at 40 in mode 1.
    const QPoint gutter(10, 50);
    QDragEnterEvent enter(gutter, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(gutter, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box.get(), &drop);
    QVERIFY(drop.isAccepted());
    // The drop is accepted, yet neither the path nor the file's contents enter the text.
    QCOMPARE(box->Text(), QStringLiteral("keep"));
}

QTEST_MAIN(usrTextWGutterTest)
#include "usrTextWGutterTest.moc"
