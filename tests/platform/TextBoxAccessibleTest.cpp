// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TextBox.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

using namespace entiform;
using namespace Qt::StringLiterals;

namespace {

// The events assistive technologies would receive, in order.
struct SeenEvent {
    QAccessible::Event type;
    // Holds the caret position of a TextCaretMoved or the change position of a TextUpdated, and
    // stays -1 for other types.
    int cursor = -1;
    // Start and end are filled for TextSelectionChanged alone.
    int start = -1;
    int end = -1;
};
// Shared by all tests: recordEvent appends, while init() and the steps of eventsOnChange() clear
// it, so that a check sees only what its own step caused.
QList<SeenEvent> seen;

// Copies the needed numbers out of the event instead of keeping the pointer, since the event
// belongs to its sender.
void recordEvent(QAccessibleEvent* event)
{
    SeenEvent e { event->type() };
    // The downcasts here hold only because the event type was checked first; each type has its own
    // event class.
    if (event->type() == QAccessible::TextCaretMoved)
        e.cursor = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
    if (event->type() == QAccessible::TextSelectionChanged) {
        auto* s = static_cast<QAccessibleTextSelectionEvent*>(event);
        e.start = s->selectionStart();
        e.end = s->selectionEnd();
    }
    if (event->type() == QAccessible::TextUpdated)
        e.cursor = static_cast<QAccessibleTextUpdateEvent*>(event)->changePosition();
    seen.append(e);
}

// Tells whether such an event was recorded at all; order and count don't matter here.
bool seenType(QAccessible::Event type)
{
    return std::any_of(
        seen.begin(), seen.end(), [type](const SeenEvent& e) { return e.type == type; });
}

// Passes a null interface through as null, so a caller needs one check instead of two.
QAccessibleTextInterface* textOf(QAccessibleInterface* iface)
{
    return iface ? iface->textInterface() : nullptr;
}

// A text of n units cycling through a short pattern, so that every row differs.
QString pattern(qsizetype n)
{
    // The buffer starts uninitialised, so the loop has to write every unit.
    QString s(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        s[i] = QChar(char16_t(u'a' + i % 26));
    return s;
}

} // namespace

// Drives a TextBox through the QAccessible interfaces that a screen reader would use. QTest runs
// initTestCase() once, then init() and cleanup() around each test function and each of its data
// rows, so every row gets its own box. Offsets count UTF-16 units throughout. Tests that depend on
// drawn rows, pixels or mouse clicks call showBox() first, while those on the bare text skip it. A
// slot ending in _data fills the table for the slot of the same name.
class TextBoxAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void roleAndState();
    void wholeText_data();
    void wholeText();
    void textAtOffset_data();
    void textAtOffset();
    void neighbours_data();
    void neighbours();
    void linesAsDrawn();
    void longLineStaysCheap();
    void selectionAndCaret();
    void setSelectionFromTheInterface();
    void characterGeometry();
    void offsetUnderPoint_data();
    void offsetUnderPoint();
    void eventsOnChange();

private:
    // Gives the box a fixed size and waits until the window is exposed; false means that it never
    // was, and the caller then fails through QVERIFY.
    bool showBox();
    // Looks the interface up anew at each call instead of caching it, so it follows the current
    // m_box.
    QAccessibleTextInterface* text() const;

    // Owned by the fixture: created in init(), deleted in cleanup(), null in between.
    TextBox* m_box = nullptr;
};

void TextBoxAccessibleTest::initTestCase()
{
    // One handler serves the whole run, which is why the list it fills must be emptied between
    // tests.
    QAccessible::installUpdateHandler(recordEvent);
    QAccessible::setActive(true);
}

void TextBoxAccessibleTest::init()
{
    m_box = new TextBox;
    // Cleared after the box is built, so events from its construction don't count for the test.
    seen.clear();
}

void TextBoxAccessibleTest::cleanup()
{
    delete m_box;
    m_box = nullptr;
}

bool TextBoxAccessibleTest::showBox()
{
    m_box->resize(320, 200);
    m_box->show();
    return QTest::qWaitForWindowExposed(m_box);
}

QAccessibleTextInterface* TextBoxAccessibleTest::text() const
{
    return textOf(QAccessible::queryAccessibleInterface(m_box));
}

void TextBoxAccessibleTest::roleAndState()
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(m_box);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    const QAccessible::State state = iface->state();
    // A read-only box that still has the EditableText role: the state bits and the absent editable
    // interface below must agree, so that no reader offers editing.
    QVERIFY(state.readOnly);
    QVERIFY(!state.editable);
    QVERIFY(state.multiLine);
    QVERIFY(state.focusable);
    QVERIFY(iface->textInterface());
    QVERIFY(!iface->editableTextInterface());
    QVERIFY(!iface->valueInterface());
}

void TextBoxAccessibleTest::wholeText_data()
{
    QTest::addColumn<QString>("content");
    QTest::newRow("empty") << QString();
    QTest::newRow("one character") << u"a"_s;
    // References such as &#97; are plain text here: the interface must return them as typed, not
    // decoded.
    QTest::newRow("many lines") << u"&#97;\r\n&#98;<br>\r\n\r\nend"_s;
    QTest::newRow("Japanese") << u"あいう\r\n日本語"_s;
    QTest::newRow("surrogate pairs") << u"a\U0001F600b\U00010000"_s;
    QTest::newRow("one line of a million") << pattern(1'000'000);
}

void TextBoxAccessibleTest::wholeText()
{
    QFETCH(QString, content);
    m_box->setText(content);
    QAccessibleTextInterface* t = text();
    QVERIFY(t);
    // Units are counted, not characters: the surrogate row has 1 + 2 + 1 + 2 = 6.
    QCOMPARE(t->characterCount(), int(content.size()));
    QCOMPARE(t->text(0, t->characterCount()), content);
    QCOMPARE(QAccessible::queryAccessibleInterface(m_box)->text(QAccessible::Value), content);
    // The end offset is exclusive, and a range beyond the text is cut short: for "a" the answer is
    // empty.
    QCOMPARE(t->text(1, 3), content.mid(1, 2));
}

void TextBoxAccessibleTest::textAtOffset_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const int byChar = QAccessible::CharBoundary;
    const int byWord = QAccessible::WordBoundary;
    const int byLine = QAccessible::LineBoundary;
    const int byParagraph = QAccessible::ParagraphBoundary;
    const int whole = QAccessible::NoBoundary;
    // Offsets in this text: the first reference is 0 to 5, the second 6 to 11, CR is 12, LF is 13,
    // the third reference is 14 to 21, and the length is 22.
    const QString refs = u"&#105;&#110;\r\n&#x3042;"_s;
    QTest::newRow("char at start") << refs << 0 << byChar << u"&"_s << 0 << 1;
    QTest::newRow("char in a number") << refs << 3 << byChar << u"0"_s << 3 << 4;
    QTest::newRow("CR LF is one character") << refs << 12 << byChar << u"\r\n"_s << 12 << 14;
    // An offset on the LF is moved back to the CR, so both halves give the same range, 12 to 14.
    QTest::newRow("inside CR LF") << refs << 13 << byChar << u"\r\n"_s << 12 << 14;
    // The offset equal to the length is still valid: it gives an empty character with the range 22
    // to 22, whereas 23 below is outside and gives -1.
    QTest::newRow("char at the end") << refs << 22 << byChar << QString() << 22 << 22;
    // Digits form a word without the signs around them: "&" and "#" take 0 and 1, so "105" runs
    // from 2 to 5.
    QTest::newRow("word of digits") << refs << 3 << byWord << u"105"_s << 2 << 5;
    QTest::newRow("word of one sign") << refs << 5 << byWord << u";"_s << 5 << 6;
    QTest::newRow("hex word") << refs << 16 << byWord << u"x3042"_s << 16 << 21;
    QTest::newRow("first line with its break")
        << refs << 4 << byLine << u"&#105;&#110;\r\n"_s << 0 << 14;
    QTest::newRow("last line") << refs << 20 << byLine << u"&#x3042;"_s << 14 << 22;
    // Unlike a character, a line does exist at the end offset: the caret there still belongs to
    // the last line.
    QTest::newRow("line at the end") << refs << 22 << byLine << u"&#x3042;"_s << 14 << 22;
    QTest::newRow("paragraph") << refs << 0 << byParagraph << u"&#105;&#110;\r\n"_s << 0 << 14;
    QTest::newRow("whole") << refs << 7 << whole << refs << 0 << 22;
    QTest::newRow("outside") << refs << 23 << byChar << QString() << -1 << -1;
    QTest::newRow("negative") << refs << -1 << byLine << QString() << -1 << -1;
    // Offset 0 is the end of an empty text, so the range is 0 to 0 and not -1.
    QTest::newRow("empty text") << QString() << 0 << byLine << QString() << 0 << 0;

    // The pair takes units 1 and 2, which puts "b" at 3.
    const QString pairs = u"a\U0001F600b"_s;
    QTest::newRow("surrogate pair whole") << pairs << 1 << byChar << u"\U0001F600"_s << 1 << 3;
    QTest::newRow("inside a pair") << pairs << 2 << byChar << u"\U0001F600"_s << 1 << 3;
    QTest::newRow("after a pair") << pairs << 3 << byChar << u"b"_s << 3 << 4;

    const QString japanese = u"日本語 です"_s;
    QTest::newRow("Japanese word") << japanese << 1 << byWord << u"日本語"_s << 0 << 3;
    QTest::newRow("space between words") << japanese << 3 << byWord << u" "_s << 3 << 4;
}

void TextBoxAccessibleTest::textAtOffset()
{
    QFETCH(QString, content);
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QString, expected);
    QFETCH(int, start);
    QFETCH(int, end);
    // Line boundaries follow the drawn rows, so the box needs its real width; the twelve units
    // before the first break must fit in one row.
    QVERIFY(showBox());
    m_box->setText(content);
    // -2 is neither an offset nor the -1 for failure, so an output that was left untouched shows
    // up.
    int s = -2;
    int e = -2;
    QCOMPARE(
        text()->textAtOffset(offset, QAccessible::TextBoundaryType(boundary), &s, &e), expected);
    QCOMPARE(s, start);
    QCOMPARE(e, end);
}

void TextBoxAccessibleTest::neighbours_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // "ab\r\ncd\r\nef"
    QTest::newRow("char in the middle")
        << 1 << int(QAccessible::CharBoundary) << u"a"_s << u"\r\n"_s;
    QTest::newRow("char at the start")
        << 0 << int(QAccessible::CharBoundary) << QString() << u"b"_s;
    // Offset 9 is the "f": the character before it is "e", and after it the text ends.
    QTest::newRow("char before the end")
        << 9 << int(QAccessible::CharBoundary) << u"e"_s << QString();
    // Offset 5 lies in "cd"; the line before keeps its break, and the last line has none.
    QTest::newRow("middle line") << 5 << int(QAccessible::LineBoundary) << u"ab\r\n"_s << u"ef"_s;
    QTest::newRow("first line") << 0 << int(QAccessible::LineBoundary) << QString() << u"cd\r\n"_s;
    QTest::newRow("last line") << 9 << int(QAccessible::LineBoundary) << u"cd\r\n"_s << QString();
}

void TextBoxAccessibleTest::neighbours()
{
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QVERIFY(showBox());
    m_box->setText(u"ab\r\ncd\r\nef"_s);
    int s = 0;
    int e = 0;
    const auto type = QAccessible::TextBoundaryType(boundary);
    QCOMPARE(text()->textBeforeOffset(offset, type, &s, &e), before);
    // The returned range must match the returned text; where there is no neighbour, the range has
    // to be empty too.
    QCOMPARE(text()->text(s, e), before);
    QCOMPARE(text()->textAfterOffset(offset, type, &s, &e), after);
    QCOMPARE(text()->text(s, e), after);
}

void TextBoxAccessibleTest::linesAsDrawn()
{
    QVERIFY(showBox());
    // The column count depends on the font in use, so the text is built from it instead of from a
    // fixed width.
    const int columns = m_box->columns();
    // The tail of three units has to be shorter than a row for the third row to be a short one.
    QVERIFY(columns > 4);
    // Two full rows and a short third one, then a second line.
    const QString line = pattern(2 * columns + 3);
    m_box->setText(line + u"\r\nxy"_s);
    int s = 0;
    int e = 0;
    // A row that ends by wrapping carries no line break in its text.
    QCOMPARE(text()->textAtOffset(0, QAccessible::LineBoundary, &s, &e), line.left(columns));
    QCOMPARE(text()->textAtOffset(columns, QAccessible::LineBoundary, &s, &e),
        line.mid(columns, columns));
    QCOMPARE(s, columns);
    // The third row is the last of its line, so the break is reported with it.
    QCOMPARE(text()->textAtOffset(2 * columns + 1, QAccessible::LineBoundary, &s, &e),
        line.mid(2 * columns) + u"\r\n"_s);
    // The next line after the third row is the second typed line, not another wrapped piece.
    QCOMPARE(text()->textAfterOffset(2 * columns, QAccessible::LineBoundary, &s, &e), u"xy"_s);
    QCOMPARE(
        text()->textBeforeOffset(columns, QAccessible::LineBoundary, &s, &e), line.left(columns));
    // The paragraph is the whole line, as typed.
    QCOMPARE(text()->textAtOffset(columns + 1, QAccessible::ParagraphBoundary, &s, &e),
        line + u"\r\n"_s);
}

void TextBoxAccessibleTest::longLineStaysCheap()
{
    QVERIFY(showBox());
    const QString big = pattern(1'000'000);
    m_box->setText(big);
    // A small range of a huge line comes back as just that range.
    int s = 0;
    int e = 0;
    const QString row = text()->textAtOffset(600'000, QAccessible::LineBoundary, &s, &e);
    // The row around 600,000 is far from the end of the text, so it must be completely full.
    QCOMPARE(row.size(), qsizetype(m_box->columns()));
    QCOMPARE(row, big.mid(s, e - s));
    QVERIFY(s <= 600'000 && 600'000 < e);
    QCOMPARE(text()->textAtOffset(999'999, QAccessible::CharBoundary, &s, &e), big.right(1));
    // One word of a million letters is the whole line.
    QCOMPARE(text()->textAtOffset(10, QAccessible::WordBoundary, &s, &e).size(), big.size());
}

void TextBoxAccessibleTest::selectionAndCaret()
{
    QVERIFY(showBox());
    m_box->setText(u"&#97;\r\n&#98;"_s);
    QCOMPARE(text()->selectionCount(), 0);
    QCOMPARE(text()->cursorPosition(), 0);

    m_box->setFocus();
    QTest::keyClick(m_box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(text()->selectionCount(), 1);
    int s = -1;
    int e = -1;
    text()->selection(0, &s, &e);
    // The text is 5 + 2 + 5 = 12 units long; select all covers the break as well and leaves the
    // caret at the end.
    QCOMPARE(s, 0);
    QCOMPARE(e, 12);
    QCOMPARE(text()->cursorPosition(), 12);

    // A click puts the caret at the clicked character and drops the selection.
    const QPoint third = m_box->caretRect(2).center();
    // Clicks go to the viewport, whose coordinates caretRect() uses.
    QTest::mouseClick(m_box->viewport(), Qt::LeftButton, {}, third);
    QCOMPARE(text()->selectionCount(), 0);
    QCOMPARE(text()->cursorPosition(), 2);
    // Shift keeps the caret at 2 as the anchor, so the selection runs across the line break, from
    // 2 to 9.
    QTest::mouseClick(
        m_box->viewport(), Qt::LeftButton, Qt::ShiftModifier, m_box->caretRect(9).center());
    text()->selection(0, &s, &e);
    QCOMPARE(s, 2);
    QCOMPARE(e, 9);
}

void TextBoxAccessibleTest::setSelectionFromTheInterface()
{
    m_box->setText(u"a\U0001F600b"_s);
    // The first argument is the index of the selection; the other two are start and exclusive end,
    // so 0 to 3 covers "a" and both units of the pair.
    text()->setSelection(0, 0, 3);
    QCOMPARE(m_box->selectedText(), u"a\U0001F600"_s);
    // A half of a pair is never selected alone.
    text()->setSelection(0, 0, 2);
    QCOMPARE(m_box->selectedText(), u"a"_s);
    // An end past the text is cut to its length, 4.
    text()->setSelection(0, 1, 99);
    QCOMPARE(m_box->selectedText(), u"\U0001F600b"_s);
    text()->removeSelection(0);
    QCOMPARE(text()->selectionCount(), 0);
    text()->setCursorPosition(3);
    QCOMPARE(text()->cursorPosition(), 3);
    // Any index but 0 must be ignored, leaving the count at zero after the removal above.
    text()->setSelection(1, 0, 1); // only one selection exists
    QCOMPARE(text()->selectionCount(), 0);
}

void TextBoxAccessibleTest::characterGeometry()
{
    QVERIFY(showBox());
    m_box->setText(u"aあ\r\nb"_s);
    // Character rectangles from the interface are in screen coordinates, which is why their
    // centres can go straight into offsetAtPoint().
    const QRect a = text()->characterRect(0);
    const QRect wide = text()->characterRect(1);
    // "b" has offset 4, since the break takes units 2 and 3.
    const QRect b = text()->characterRect(4);
    QVERIFY(a.isValid());
    QCOMPARE(wide.top(), a.top());
    // QRect::right() is the last pixel inside the rectangle, so this allows neighbours to share
    // one pixel column.
    QVERIFY(wide.left() >= a.right());
    QVERIFY(wide.width() > a.width()); // a wide character takes two cells
    QVERIFY(b.top() > a.top()); // the next line is drawn lower
    QCOMPARE(b.left(), a.left());
    QCOMPARE(text()->offsetAtPoint(wide.center()), 1);
    QCOMPARE(text()->offsetAtPoint(b.center()), 4);
    // A point outside the box has no character.
    QCOMPARE(text()->offsetAtPoint(m_box->mapToGlobal(QPoint(-50, -50))), -1);
    QVERIFY(!text()->characterRect(99).isValid());

    // Scrolling a substring into view shows its row.
    QString many;
    for (int i = 0; i < 500; ++i)
        many += u"line\r\n"_s;
    m_box->setText(many);
    text()->scrollToSubstring(6 * 400, 6 * 400 + 4);
    const qsizetype top = m_box->firstVisibleRow();
    QVERIFY(top <= 400 && 400 < top + m_box->visibleRows());
}

void TextBoxAccessibleTest::offsetUnderPoint_data()
{
    // Each text has the same shape, a first line, an empty one and a single "c", which the checks
    // by line height rely on.
    QTest::addColumn<QString>("content");
    QTest::newRow("ASCII") << u"ab\r\n\r\nc"_s;
    QTest::newRow("wide and paired") << u"aあ\U0001F600b\r\n\r\nc"_s;
}

void TextBoxAccessibleTest::offsetUnderPoint()
{
    QFETCH(QString, content);
    QVERIFY(showBox());
    m_box->setText(content);
    // Takes viewport pixels and converts them to the screen coordinates that offsetAtPoint()
    // expects.
    const auto at = [&](int x, int y) {
        return text()->offsetAtPoint(m_box->viewport()->mapToGlobal(QPoint(x, y)));
    };
    // Every pixel inside a character's cells answers that character (its edge pixels may be
    // shared with a neighbour), not the caret boundary nearest to the point.
    const int firstLineEnd = int(content.indexOf(u'\r'));
    // Steps by character, two units for a pair, so that a pair is expected to answer with its
    // first half.
    for (int offset = 0; offset < firstLineEnd;) {
        const QRect cells = m_box->characterRect(offset);
        for (int x = cells.left() + 1; x < cells.right(); ++x)
            QVERIFY2(at(x, cells.center().y()) == offset,
                qPrintable(
                    u"offset %1, x %2: %3"_s.arg(offset).arg(x).arg(at(x, cells.center().y()))));
        offset += content.at(offset).isHighSurrogate() ? 2 : 1;
    }
    // Both contents end their first line with a one-unit "b", so firstLineEnd - 1 is the start of
    // a whole character.
    const QRect first = m_box->characterRect(0);
    const QRect last = m_box->characterRect(firstLineEnd - 1);
    const int y = first.center().y();
    const int lineHeight = first.height();
    // Where nothing is drawn: the margin, past the end of a line, an empty line, below the text.
    QCOMPARE(at(first.left() - 1, y), -1);
    QCOMPARE(at(last.right() + 2, y), -1);
    // One line height down is the empty line, two is the "c" at the last offset, and three is
    // below the text.
    QCOMPARE(at(first.center().x(), y + lineHeight), -1);
    QCOMPARE(at(first.center().x(), y + 2 * lineHeight), int(content.size()) - 1);
    QCOMPARE(at(first.center().x(), y + 3 * lineHeight), -1);
    // A click still puts the caret at the nearest boundary.
    QTest::mouseClick(m_box->viewport(), Qt::LeftButton, {}, QPoint(first.right() - 1, y));
    QCOMPARE(m_box->caretIndex(), 1);
}

void TextBoxAccessibleTest::eventsOnChange()
{
    QVERIFY(showBox());
    // Qt sends accessibility events only while an assistive-technology bus listens.
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 3000))
        QSKIP("no assistive-technology bus on this display");
    // Drops what showing the box may have sent.
    seen.clear();
    m_box->setText(u"abc"_s);
    QVERIFY(seenType(QAccessible::TextUpdated));

    seen.clear();
    m_box->selectAll();
    QVERIFY(!seen.isEmpty());
    // The event itself is needed here, not just its presence, since its range is checked next.
    const auto selection = std::find_if(seen.begin(), seen.end(),
        [](const SeenEvent& e) { return e.type == QAccessible::TextSelectionChanged; });
    QVERIFY(selection != seen.end());
    QCOMPARE(selection->start, 0);
    QCOMPARE(selection->end, 3);
    QVERIFY(seenType(QAccessible::TextCaretMoved));

    // A caret that moves by key without a selection sends a caret move only.
    m_box->setSelection(1, 1);
    // Cleared after setSelection(), which may send events of its own; only those of the key press
    // should remain.
    seen.clear();
    m_box->setFocus();
    QTest::keyClick(m_box, Qt::Key_Right);
    QCOMPARE(m_box->caretIndex(), 2);
    QVERIFY(seenType(QAccessible::TextCaretMoved));
    QVERIFY(!seenType(QAccessible::TextSelectionChanged));
    // The last event must carry the new caret position; an event without a position would leave -1
    // here.
    QCOMPARE(seen.last().cursor, 2);

    // Nothing moves, nothing is sent.
    seen.clear();
    // The caret is already at 2 with nothing selected, so this call changes nothing.
    m_box->setSelection(2, 2);
    QVERIFY(!seenType(QAccessible::TextCaretMoved));
    QVERIFY(!seenType(QAccessible::TextSelectionChanged));
}

// Widgets need an application object, which QTEST_MAIN creates before it runs the tests.
QTEST_MAIN(TextBoxAccessibleTest)
#include "TextBoxAccessibleTest.moc"
