// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TextBox.h"

#include "EmojiText.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace entiform;
using namespace Qt::StringLiterals;

using Keys = QList<int>;

namespace {

// True once the box is on screen.
[[nodiscard]] bool showBox(TextBox& box, QSize size = QSize(320, 200))
{
    box.resize(size);
    box.show();
    // The wait gives up after a timeout and returns false, so callers check the result before
    // relying on the box's size or painting.
    return QTest::qWaitForWindowExposed(&box);
}

// Sends one mouse event straight to the viewport and returns once it is handled. buttons is the
// state after the event: held for a press or a drag, none for a release.
void sendMouse(TextBox& box, QEvent::Type type, QPoint point, Qt::MouseButtons buttons,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Qt reports the button that caused an event, and a move has none; the held buttons are passed
    // apart.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(point), QPointF(box.viewport()->mapToGlobal(point)), button,
        buttons, modifiers);
    QApplication::sendEvent(box.viewport(), &event);
}

void click(TextBox& box, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendMouse(box, QEvent::MouseButtonPress, point, Qt::LeftButton, modifiers);
    sendMouse(box, QEvent::MouseButtonRelease, point, Qt::NoButton, modifiers);
}

// The middle of the caret's rectangle maps back to the same position, which hitTest checks, so
// mouse tests can aim by position.
QPoint pointOf(const TextBox& box, qsizetype pos) { return box.caretRect(pos).center(); }

int lineHeight(const TextBox& box) { return box.caretRect(box.caretIndex()).height(); }

// The text colour set in paletteColours, 250 in each channel, is bright and its selected-text
// colour is yellow. The limits on blue keep any pixel from being both, and the base and highlight
// colours there are neither.
bool isBright(QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }

bool isYellow(QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 60; }

} // namespace

// Drives a real text box by keys, mouse, wheel, resizing and painting, and checks its text,
// selection, caret and scroll position. Tests that depend on geometry show the box first with
// showBox; a few that need only text and selection use it unshown. Expected places are mostly
// computed from columns(), visibleRows() and caretRect(), since font and window sizes vary between
// systems.
class TextBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void textRoundTrip_data();
    void textRoundTrip();
    void setSelection_data();
    void setSelection();
    void copy_data();
    void copy();
    void copyKeys();
    void keyDownComesFirst();
    void unknownKeysPropagate();
    void keySelection_data();
    void keySelection();
    void keysOnWrappedRows();
    void mouseSelection();
    void dragScrolls();
    void hitTest_data();
    void hitTest();
    void resizeRewraps();
    void scrollBarAndWheel();
    void paletteColours();
    void proportionalFontKeepsCells();
    void emojiDrawnWhole_data();
    void emojiDrawnWhole();
    void hugeText_data();
    void hugeText();
};

// Runs before each test and each data row. The clipboard outlives a single test, so without the
// known text a copy test could pass on what an earlier one left.
void TextBoxTest::init() { QGuiApplication::clipboard()->setText(u"sentinel"_s); }

void TextBoxTest::textRoundTrip_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("ASCII") << u"&#12354;&#x41;"_s;
    QTest::newRow("CR LF") << u"a\r\nb\r\n"_s;
    QTest::newRow("lone LF and CR") << u"a\nb\rc"_s;
    // Mixes a wide character, a pair, a tab, a control character and a lone surrogate, which must
    // all come back unit for unit.
    QTest::newRow("non-ASCII") << u"\u3042\U0001F600\u00e9\t\x01\xd800"_s;
    QTest::newRow("long line") << QString(5000, u'x');
}

void TextBoxTest::textRoundTrip()
{
    QFETCH(QString, text);

    TextBox box;
    QVERIFY(showBox(box));
    // A long text, scrolled to its end with a selection, gives the next setText() state to clear:
    // the selection, caret and scroll position must all go back to 0.
    box.setText(QString(20000, u'y'));
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum());
    box.setSelection(3, 9);
    box.setText(text);
    QCOMPARE(box.Text(), text);
    QCOMPARE(box.SelStart(), 0);
    QCOMPARE(box.SelLength(), 0);
    QCOMPARE(box.caretIndex(), 0);
    QCOMPARE(box.firstVisibleRow(), 0);
    box.selectAll();
    QCOMPARE(box.selectedText(), text);
    QVERIFY(!box.Locked());
    box.setLocked(true);
    QVERIFY(box.Locked());
    QTest::keyClick(&box, Qt::Key_X);
    QCOMPARE(box.Text(), text);
}

// The caret goes to the end argument, whichever way the selection runs: 4 to 1 selects 1 to 4 with
// the caret at 1. An end of -1 means the text's end, and larger values are clamped to it.
void TextBoxTest::setSelection_data()
{
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("end");
    QTest::addColumn<qsizetype>("selStart");
    QTest::addColumn<qsizetype>("selLength");
    QTest::addColumn<qsizetype>("caret");

    // Text "ab\r\ncd", six units.
    QTest::newRow("forward") << qsizetype(1) << qsizetype(4) << qsizetype(1) << qsizetype(3)
                             << qsizetype(4);
    QTest::newRow("backward") << qsizetype(4) << qsizetype(1) << qsizetype(1) << qsizetype(3)
                              << qsizetype(1);
    QTest::newRow("all") << qsizetype(0) << qsizetype(-1) << qsizetype(0) << qsizetype(6)
                         << qsizetype(6);
    QTest::newRow("end clamped") << qsizetype(2) << qsizetype(100) << qsizetype(2) << qsizetype(4)
                                 << qsizetype(6);
    // The start clamps to 6, the text's end, and the caret goes to 5, so the selection is the one
    // unit between.
    QTest::newRow("start clamped")
        << qsizetype(100) << qsizetype(5) << qsizetype(5) << qsizetype(1) << qsizetype(5);
    // The LF is unit 3, so position 3 splits the break and snaps to 2.
    QTest::newRow("inside CR LF") << qsizetype(3) << qsizetype(3) << qsizetype(2) << qsizetype(0)
                                  << qsizetype(2);
    QTest::newRow("empty at end") << qsizetype(6) << qsizetype(6) << qsizetype(6) << qsizetype(0)
                                  << qsizetype(6);
    // A negative start drops the selection and leaves the caret at 4, where the test's first
    // setSelection() put it; the end is ignored.
    QTest::newRow("negative start keeps caret")
        << qsizetype(-1) << qsizetype(5) << qsizetype(4) << qsizetype(0) << qsizetype(4);
}

void TextBoxTest::setSelection()
{
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, end);
    QFETCH(qsizetype, selStart);
    QFETCH(qsizetype, selLength);
    QFETCH(qsizetype, caret);

    TextBox box;
    box.setText(u"ab\r\ncd"_s);
    // Starts from a known selection, so each row also shows that the old one is replaced, and the
    // negative start has a caret to keep.
    box.setSelection(1, 4);
    box.setSelection(start, end);
    QCOMPARE(box.SelStart(), selStart);
    QCOMPARE(box.SelLength(), selLength);
    QCOMPARE(box.caretIndex(), caret);
    QCOMPARE(box.selectedText(), box.Text().mid(selStart, selLength));
}

void TextBoxTest::copy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("end");
    QTest::addColumn<QString>("clipboard");

    const QString text = u"a\r\nb\nc\u3042\U0001F600"_s;
    QTest::newRow("all") << text << qsizetype(0) << qsizetype(-1) << text;
    QTest::newRow("line break") << text << qsizetype(1) << qsizetype(4) << u"\r\nb"_s;
    QTest::newRow("backward") << text << qsizetype(9) << qsizetype(6) << u"\u3042\U0001F600"_s;
    QTest::newRow("nothing selected") << text << qsizetype(2) << qsizetype(2) << u"sentinel"_s;
    QTest::newRow("empty text") << QString() << qsizetype(0) << qsizetype(-1) << u"sentinel"_s;
}

void TextBoxTest::copy()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, end);
    QFETCH(QString, clipboard);

    TextBox box;
    box.setText(text);
    box.setSelection(start, end);
    box.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void TextBoxTest::copyKeys()
{
    const QString text = u"&#97;\r\n&#x62;\r\n"_s;
    TextBox box;
    QVERIFY(showBox(box));
    box.setText(text);
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"sentinel"_s);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box.SelLength(), text.size());
    box.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    // Puts the marker back, or the key press could pass on what copy() had just stored.
    QGuiApplication::clipboard()->setText(u"sentinel"_s);
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

// keyDown is emitted before the box acts on a key, so a handler sees the old selection and can
// change the text first. Ctrl+A reports a length of 0 although 8 units are selected afterwards.
void TextBoxTest::keyDownComesFirst()
{
    TextBox box;
    QVERIFY(showBox(box));
    box.setText(u"abc\r\ndef"_s);
    // Each press, modifier keys included, with the selection length the handler saw.
    QList<QPair<int, Qt::KeyboardModifiers>> keys;
    QList<qsizetype> lengthsSeen;
    connect(&box, &TextBox::keyDown, &box, [&](int key, Qt::KeyboardModifiers modifiers) {
        keys.append({ key, modifiers });
        lengthsSeen.append(box.SelLength());
        if (key == Qt::Key_X && modifiers == Qt::ControlModifier) {
            box.copy();
            box.setText(QString());
        }
    });

    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    // keyClick() presses the modifier as a key of its own, so each combination adds two entries
    // and the real key is at index 1, 3 or 5.
    QCOMPARE(keys.size(), 2);
    QCOMPARE(keys.at(0).first, int(Qt::Key_Control));
    QCOMPARE(keys.at(1).first, int(Qt::Key_A));
    QCOMPARE(keys.at(1).second, Qt::ControlModifier);
    QCOMPARE(lengthsSeen.at(1), 0);
    QCOMPARE(box.SelLength(), 8);

    QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(keys.size(), 4);
    QCOMPARE(keys.at(3).first, int(Qt::Key_X));
    QCOMPARE(lengthsSeen.at(3), 8);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"abc\r\ndef"_s);
    QCOMPARE(box.Text(), QString());
    QCOMPARE(box.SelLength(), 0);

    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(keys.size(), 6);
    QCOMPARE(keys.at(5).first, int(Qt::Key_Right));
    QCOMPARE(keys.at(5).second, Qt::ShiftModifier);
}

void TextBoxTest::unknownKeysPropagate()
{
    TextBox box;
    box.setText(u"abc"_s);
    // The events are sent by hand because their accepted flag is the result: Qt passes an
    // unaccepted key press on to the parent widget.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(&box, &f5);
    QVERIFY(!f5.isAccepted());
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    QApplication::sendEvent(&box, &right);
    QVERIFY(right.isAccepted());
    QCOMPARE(box.SelLength(), 1);
}

void TextBoxTest::keySelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("anchor");
    QTest::addColumn<qsizetype>("caret");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<qsizetype>("selStart");
    QTest::addColumn<qsizetype>("selLength");

    // a0 b1 c2 CR3 LF4 d5 e6 f7 g8 h9 CR10 LF11 i12 j13, 14 units.
    const QString lines = u"abc\r\ndefgh\r\nij"_s;
    // A key and its modifiers are packed into one int so a row can hold a list of them;
    // keySelection() unpacks it with fromCombined().
    const auto shift = [](Qt::Key key) { return (Qt::ShiftModifier | key).toCombined(); };
    const auto ctrlShift
        = [](Qt::Key key) { return (Qt::ControlModifier | Qt::ShiftModifier | key).toCombined(); };
    const auto plain = [](Qt::Key key) { return QKeyCombination(key).toCombined(); };
    const auto at = [](int pos) { return qsizetype(pos); };

    QTest::newRow("Shift+Right") << lines << at(0) << at(0) << Keys { shift(Qt::Key_Right) }
                                 << at(0) << at(1);
    QTest::newRow("Shift+Right over CR LF")
        << lines << at(2) << at(2) << Keys { shift(Qt::Key_Right), shift(Qt::Key_Right) } << at(2)
        << at(3);
    QTest::newRow("Shift+Left over CR LF")
        << lines << at(5) << at(5) << Keys { shift(Qt::Key_Left) } << at(3) << at(2);
    QTest::newRow("Shift+End") << lines << at(6) << at(6) << Keys { shift(Qt::Key_End) } << at(6)
                               << at(4);
    QTest::newRow("Shift+Home") << lines << at(8) << at(8) << Keys { shift(Qt::Key_Home) } << at(5)
                                << at(3);
    QTest::newRow("Shift+Down") << lines << at(1) << at(1) << Keys { shift(Qt::Key_Down) } << at(1)
                                << at(5);
    // The caret is in column 2 and the row below has two characters, so it lands at the text's
    // end, 14.
    QTest::newRow("Shift+Down to a short row")
        << lines << at(7) << at(7) << Keys { shift(Qt::Key_Down) } << at(7) << at(7);
    QTest::newRow("Shift+Up") << lines << at(13) << at(13) << Keys { shift(Qt::Key_Up) } << at(6)
                              << at(7);
    // Position 9 is column 4. The short row holds the caret at column 2, but the wanted column
    // stays 4, so Up returns to 9 and nothing is selected.
    QTest::newRow("column kept over a short row")
        << lines << at(9) << at(9) << Keys { shift(Qt::Key_Down), shift(Qt::Key_Up) } << at(9)
        << at(0);
    QTest::newRow("Up on the first row")
        << lines << at(2) << at(2) << Keys { plain(Qt::Key_Up) } << at(2) << at(0);
    QTest::newRow("Ctrl+Shift+End")
        << lines << at(6) << at(6) << Keys { ctrlShift(Qt::Key_End) } << at(6) << at(8);
    QTest::newRow("Ctrl+Shift+Home")
        << lines << at(6) << at(6) << Keys { ctrlShift(Qt::Key_Home) } << at(0) << at(6);
    // All three rows fit in the box, so a page reaches the last row and keeps column 0, position
    // 12.
    QTest::newRow("Shift+PgDn") << lines << at(0) << at(0) << Keys { shift(Qt::Key_PageDown) }
                                << at(0) << at(12);
    QTest::newRow("Shift+PgUp") << lines << at(13) << at(13) << Keys { shift(Qt::Key_PageUp) }
                                << at(1) << at(12);
    QTest::newRow("Shift extends a selection")
        << lines << at(1) << at(6) << Keys { shift(Qt::Key_Right) } << at(1) << at(6);
    QTest::newRow("Shift shrinks a selection")
        << lines << at(1) << at(6) << Keys { shift(Qt::Key_Left) } << at(1) << at(4);
    // An arrow without Shift drops the selection and goes to its edge on that side, wherever the
    // caret was: from 1 with the anchor at 6, Right goes to 6, not 2.
    QTest::newRow("Right collapses to the end")
        << lines << at(6) << at(1) << Keys { plain(Qt::Key_Right) } << at(6) << at(0);
    QTest::newRow("Left collapses to the start")
        << lines << at(1) << at(6) << Keys { plain(Qt::Key_Left) } << at(1) << at(0);
    QTest::newRow("Home drops the selection")
        << lines << at(1) << at(7) << Keys { plain(Qt::Key_Home) } << at(5) << at(0);

    // &0 #1 1 2 3 5 4 ;7 &8 #9 x10 4 1 ;13, 14 units.
    const QString refs = u"&#12354;&#x41;"_s;
    // The word step passes the punctuation and the digits after it and stops before the semicolon,
    // at 7; leftwards it passes the semicolon and x41 and stops at 10.
    QTest::newRow("Ctrl+Shift+Right")
        << refs << at(0) << at(0) << Keys { ctrlShift(Qt::Key_Right) } << at(0) << at(7);
    QTest::newRow("Ctrl+Shift+Left")
        << refs << at(14) << at(14) << Keys { ctrlShift(Qt::Key_Left) } << at(10) << at(4);
    QTest::newRow("Shift+Right over a pair")
        << u"a\U0001F600b"_s << at(1) << at(1) << Keys { shift(Qt::Key_Right) } << at(1) << at(2);
    QTest::newRow("Shift+Left over a pair")
        << u"a\U0001F600b"_s << at(3) << at(3) << Keys { shift(Qt::Key_Left) } << at(1) << at(2);
}

void TextBoxTest::keySelection()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, anchor);
    QFETCH(qsizetype, caret);
    QFETCH(Keys, keys);
    QFETCH(qsizetype, selStart);
    QFETCH(qsizetype, selLength);

    TextBox box;
    QVERIFY(showBox(box));
    QVERIFY(box.columns() > 10);
    // The page keys are expected to cross all three rows of the sample in one press, which needs a
    // box at least that tall.
    QVERIFY(box.visibleRows() > 3);
    box.setText(text);
    box.setSelection(anchor, caret);
    for (const int combined : keys) {
        const QKeyCombination key = QKeyCombination::fromCombined(combined);
        QTest::keyClick(&box, key.key(), key.keyboardModifiers());
    }
    QCOMPARE(box.SelStart(), selStart);
    QCOMPARE(box.SelLength(), selLength);
}

void TextBoxTest::keysOnWrappedRows()
{
    TextBox box;
    QVERIFY(showBox(box));
    const qsizetype c = box.columns();
    box.setText(QString(3 * c + 5, u'x'));
    const int lineHeight = box.caretRect(0).height();

    QTest::keyClick(&box, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(box.SelStart(), 0);
    QCOMPARE(box.SelLength(), c);
    // The caret stays at the end of the first row, not the start of the next.
    QCOMPARE(box.caretRect(box.caretIndex()).top(), 0);
    QVERIFY(box.caretRect(box.caretIndex()).left() > box.caretRect(c - 1).left());

    // Down keeps the caret at the row's end: it goes from c to 2 * c but is drawn on the second
    // row, though the third starts at the same position.
    QTest::keyClick(&box, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(box.SelLength(), 2 * c);
    QCOMPARE(box.caretRect(box.caretIndex()).top(), lineHeight);

    // The caret is drawn on the second row, so Home goes to that row's start, c, and not to 2 * c.
    QTest::keyClick(&box, Qt::Key_Home);
    QCOMPARE(box.caretIndex(), c);
    QCOMPARE(box.caretRect(box.caretIndex()).top(), lineHeight);
    // Two rows down from column 0 gives 3 * c, the start of the short row; End then adds its five
    // characters.
    QTest::keyClick(&box, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(box.SelStart(), c);
    QCOMPARE(box.SelLength(), 2 * c);
    QTest::keyClick(&box, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(box.SelLength(), 2 * c + 5);
}

void TextBoxTest::mouseSelection()
{
    // a0 b1 c2 CR3 LF4 d5 e6 f7 g8 h9 CR10 LF11 i12 j13.
    TextBox box;
    QVERIFY(showBox(box));
    box.setText(u"abc\r\ndefgh\r\nij"_s);

    sendMouse(box, QEvent::MouseButtonPress, pointOf(box, 1), Qt::LeftButton);
    sendMouse(box, QEvent::MouseMove, pointOf(box, 4 + 4), Qt::LeftButton);
    sendMouse(box, QEvent::MouseButtonRelease, pointOf(box, 8), Qt::NoButton);
    QCOMPARE(box.SelStart(), 1);
    QCOMPARE(box.SelLength(), 7);
    QCOMPARE(box.caretIndex(), 8);

    // Shift keeps the anchor of the earlier drag, so the selection grows to span 1 to 13.
    click(box, pointOf(box, 13), Qt::ShiftModifier);
    QCOMPARE(box.SelStart(), 1);
    QCOMPARE(box.SelLength(), 12);

    sendMouse(box, QEvent::MouseButtonPress, pointOf(box, 13), Qt::LeftButton);
    sendMouse(box, QEvent::MouseMove, pointOf(box, 0), Qt::LeftButton);
    sendMouse(box, QEvent::MouseButtonRelease, pointOf(box, 0), Qt::NoButton);
    QCOMPARE(box.SelStart(), 0);
    QCOMPARE(box.SelLength(), 13);
    QCOMPARE(box.caretIndex(), 0);

    click(box, pointOf(box, 6));
    QCOMPARE(box.SelStart(), 6);
    QCOMPARE(box.SelLength(), 0);

    // Moving without the button down selects nothing.
    sendMouse(box, QEvent::MouseMove, pointOf(box, 12), Qt::NoButton);
    QCOMPARE(box.SelLength(), 0);

    const QPoint word = pointOf(box, 7);
    // Qt delivers a double click as press, release, double click, release: the second press comes
    // as MouseButtonDblClick. The word at 7 is defgh, 5 to 10.
    sendMouse(box, QEvent::MouseButtonPress, word, Qt::LeftButton);
    sendMouse(box, QEvent::MouseButtonRelease, word, Qt::NoButton);
    sendMouse(box, QEvent::MouseButtonDblClick, word, Qt::LeftButton);
    sendMouse(box, QEvent::MouseButtonRelease, word, Qt::NoButton);
    QCOMPARE(box.SelStart(), 5);
    QCOMPARE(box.SelLength(), 5);

    // A drag below the last row ends at the text's end.
    sendMouse(box, QEvent::MouseButtonPress, pointOf(box, 2), Qt::LeftButton);
    sendMouse(box, QEvent::MouseMove, QPoint(5000, 5000), Qt::LeftButton);
    sendMouse(box, QEvent::MouseButtonRelease, QPoint(5000, 5000), Qt::NoButton);
    QCOMPARE(box.SelStart(), 2);
    QCOMPARE(box.SelLength(), 12);
}

void TextBoxTest::dragScrolls()
{
    TextBox box;
    QVERIFY(showBox(box));
    box.setText(u"line\r\n"_s.repeated(200));
    const QPoint below(10, box.viewport()->height() + 30);
    sendMouse(box, QEvent::MouseButtonPress, pointOf(box, 2), Qt::LeftButton);
    sendMouse(box, QEvent::MouseMove, below, Qt::LeftButton);
    // No further move is sent; the rows must go on scrolling while QTRY_VERIFY runs the event
    // loop.
    QTRY_VERIFY(box.firstVisibleRow() > 5);
    sendMouse(box, QEvent::MouseButtonRelease, below, Qt::NoButton);
    const qsizetype first = box.firstVisibleRow();
    const qsizetype caretRow = box.textLayout().rowOfPosition(box.caretIndex());
    QVERIFY(caretRow >= first && caretRow < first + box.visibleRows());
    QCOMPARE(box.SelStart(), 2);
    QCOMPARE(box.SelLength(), box.caretIndex() - 2);
    // Gives any scrolling that outlived the release time to show.
    QTest::qWait(150);
    QCOMPARE(box.firstVisibleRow(), first);
}

void TextBoxTest::hitTest_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("wrapped line") << QString(500, u'x');
    QTest::newRow("lines") << u"ab\r\n\r\ncdefg\nh\r\n"_s;
    QTest::newRow("wide and pairs") << QString(u"a\u3042\U0001F600b\r\n"_s).repeated(40);
}

void TextBoxTest::hitTest()
{
    QFETCH(QString, text);

    TextBox box;
    QVERIFY(showBox(box, QSize(200, 400)));
    box.setText(text);
    const TextBoxLayout& layout = box.textLayout();
    const int lineHeight = box.caretRect(0).height();
    // nextPosition() steps over whole characters; a position inside a pair or a break would snap
    // and not map back to itself.
    for (qsizetype pos = 0; pos <= text.size(); pos = layout.nextPosition(pos)) {
        const QRect caret = box.caretRect(pos);
        QCOMPARE(caret.top(), (layout.rowOfPosition(pos) - box.firstVisibleRow()) * lineHeight);
        if (caret.top() >= box.viewport()->height())
            break;
        QCOMPARE(box.positionAt(caret.center()), pos);
        // nextPosition() stays at the text's end, so without this the loop would never finish.
        if (pos == text.size())
            break;
    }
    for (qsizetype row = 0; row < std::min<qsizetype>(layout.rowCount(), 5); ++row) {
        const int y = int(row) * lineHeight + lineHeight / 2;
        // Beside a row, a point gives that row's start or end. A wrapped row's end is also the
        // next one's start, and positionAt() gives the same number for both.
        QCOMPARE(box.positionAt(QPoint(-20, y)), layout.row(row).start);
        QCOMPARE(box.positionAt(QPoint(5000, y)), layout.row(row).end);
    }
    QCOMPARE(box.positionAt(QPoint(0, -50)), 0);
}

void TextBoxTest::resizeRewraps()
{
    const QString text(1000, u'x');
    TextBox box;
    QVERIFY(showBox(box, QSize(200, 150)));
    box.setText(text);
    const qsizetype narrow = box.columns();
    QVERIFY(narrow > 5);
    // Rounds the division up: at 30 columns, 1029 / 30 gives 34 rows for 1000 characters.
    QCOMPARE(box.rowCount(), (1000 + narrow - 1) / narrow);
    QCOMPARE(box.verticalScrollBar()->maximum(), box.rowCount() - box.visibleRows());
    box.verticalScrollBar()->setValue(5);
    // The first character shown has to stay on the top row after the wrap changes. At 30 columns
    // it is 150; at 80 it lies in row 150 / 80 = 1.
    const qsizetype topPosition = 5 * narrow;

    box.resize(500, 150);
    // The new size may reach the box only through the event loop, so the test waits for it.
    QTRY_VERIFY(box.columns() > narrow);
    const qsizetype wide = box.columns();
    QCOMPARE(box.rowCount(), (1000 + wide - 1) / wide);
    QCOMPARE(box.verticalScrollBar()->maximum(), box.rowCount() - box.visibleRows());
    QCOMPARE(box.firstVisibleRow(), topPosition / wide);
    QCOMPARE(box.Text(), text);

    const QFont original = box.font();
    QFont larger = original;
    larger.setPixelSize(QFontInfo(box.font()).pixelSize() * 2);
    box.setFont(larger);
    // Checked with no wait: setFont() must have rewrapped the text by the time it returns.
    QVERIFY(box.columns() < wide);
    QCOMPARE(box.rowCount(), (1000 + box.columns() - 1) / box.columns());
    box.setFont(original);
    QCOMPARE(box.columns(), wide);

    box.resize(500, 400);
    QTRY_COMPARE(box.visibleRows(), box.viewport()->height() / lineHeight(box));
    // When all rows fit, the difference can be negative and the maximum has to be 0.
    QCOMPARE(box.verticalScrollBar()->maximum(),
        std::max<qsizetype>(0, box.rowCount() - box.visibleRows()));
    QCOMPARE(box.columns(), wide);
}

void TextBoxTest::scrollBarAndWheel()
{
    TextBox box;
    QVERIFY(showBox(box));
    QCOMPARE(box.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(box.verticalScrollBar()->isVisible());
    box.setText(u"line\r\n"_s.repeated(100));
    QCOMPARE(box.rowCount(), 101);
    QCOMPARE(box.verticalScrollBar()->maximum(), 101 - box.visibleRows());

    const QPoint centre = box.viewport()->rect().center();
    // An angle of -120 is one notch of a common wheel, turned towards the user, and scrolls by the
    // system's number of lines.
    QWheelEvent wheel(QPointF(centre), QPointF(box.viewport()->mapToGlobal(centre)), QPoint(),
        QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box.viewport(), &wheel);
    QCOMPARE(box.firstVisibleRow(), QApplication::wheelScrollLines());

    // Rows follow the scroll position.
    QCOMPARE(box.caretRect(6 * QApplication::wheelScrollLines()).top(), 0);
    // Each line is 6 units, four letters and CR LF, so row n starts at position 6 * n.
    QCOMPARE(box.positionAt(QPoint(0, 1)), 6 * QApplication::wheelScrollLines());
    box.setSelection(0, 0);
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(box.firstVisibleRow(), box.verticalScrollBar()->maximum());
    QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(box.firstVisibleRow(), 0);
}

void TextBoxTest::paletteColours()
{
    TextBox box;
    QPalette palette = box.palette();
    // Both groups are set so the colours do not depend on whether the window has become active.
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, QPalette::Base, QColor(20, 20, 20));
        palette.setColor(group, QPalette::Text, QColor(250, 250, 250));
        palette.setColor(group, QPalette::Highlight, QColor(0, 0, 200));
        palette.setColor(group, QPalette::HighlightedText, QColor(255, 255, 0));
    }
    box.setPalette(palette);
    QVERIFY(showBox(box));
    box.setText(QString(8, u'M') + u"\r\n"_s + QString(8, u'M'));
    // Covers the cells of the first eight letters. Its right edge is the caret's left edge at 8,
    // which the loop in count leaves out, so a caret drawn there is not counted.
    const QRect firstRow(box.caretRect(0).topLeft(), box.caretRect(8).bottomLeft());

    // Grabs the viewport anew at each call, so the result shows the selection at that moment.
    const auto count = [&](const auto& match) {
        const QImage image = box.viewport()->grab().toImage();
        int found = 0;
        for (int y = firstRow.top(); y <= firstRow.bottom(); ++y)
            for (int x = firstRow.left(); x < firstRow.right(); ++x)
                found += match(image.pixelColor(x, y));
        return found;
    };
    const QColor highlight(0, 0, 200);
    const auto isHighlight = [&](QColor c) { return c == highlight; };
    const QImage plain = box.viewport()->grab().toImage();
    QCOMPARE(plain.pixelColor(box.viewport()->width() - 3, box.viewport()->height() - 3),
        QColor(20, 20, 20));
    QVERIFY(count(isBright) > 0);
    QCOMPARE(count(isHighlight), 0);

    box.setSelection(0, 8);
    QVERIFY(count(isHighlight) > 0);
    QVERIFY(count(isYellow) > 0);
    QCOMPARE(count(isBright), 0);
}

void TextBoxTest::proportionalFontKeepsCells()
{
    TextBox box;
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(14);
    box.setFont(font);
    QVERIFY(showBox(box));
    // In a proportional font an i is far narrower than a cell, so ten drawn at their natural
    // widths would end well before the tenth cell.
    box.setText(QString(10, u'i'));
    const QImage image = box.viewport()->grab().toImage();
    const QColor base = box.palette().color(QPalette::Base);
    int rightmost = -1;
    for (int y = 0; y < box.caretRect(0).height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != base)
                rightmost = std::max(rightmost, x);
    // Glyphs stand in their cells, where hit testing puts them.
    QVERIFY(rightmost > box.caretRect(9).left());
    QVERIFY(rightmost <= box.caretRect(10).left());
}

namespace {

// The part of a picture that differs from its background.
QImage inkOf(const QImage& picture, QRgb background)
{
    // Makes pixel() return opaque values that can be compared with one built by qRgb().
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    // Crops to the smallest rectangle around the ink. With no ink the rectangle is null and copy()
    // returns the whole picture.
    return image.copy(ink);
}

} // namespace

void TextBoxTest::emojiDrawnWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("family (ZWJ)") << u"👨‍👩‍👧"_s;
    QTest::newRow("flag") << u"🇯🇵"_s;
    QTest::newRow("skin tone") << u"👍🏽"_s;
    QTest::newRow("text heart with U+FE0F") << u"❤️"_s;
}

// An emoji sequence shows whole in its two cells, as a plain text editor in the emoji font
// draws it.
void TextBoxTest::emojiDrawnWhole()
{
    QFETCH(QString, text);
    const QString family = emojiFontFamily();
    if (family.isEmpty())
        QSKIP("no colour emoji font is installed");
    TextBox box;
    QFont font(u"DejaVu Sans Mono"_s);
    font.setPixelSize(16);
    box.setFont(font);
    QVERIFY(showBox(box));
    box.setText(text);
    // Checks the layout first: the sequence must be one character, two cells wide, whatever its
    // number of units.
    QCOMPARE(box.textLayout().cellOfPosition(text.size()), 2);
    QCOMPARE(box.textLayout().nextPosition(0), text.size());

    QPlainTextEdit bare;
    QFont emoji(family);
    emoji.setPixelSize(16);
    bare.setFont(emoji);
    bare.setCursorWidth(0);
    bare.setPlainText(text);
    bare.resize(200, 60);
    bare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bare));

    // Without the focus the box draws no caret.
    box.clearFocus();
    // Ink is what differs from white, so the crop is tight only where both editors have a white
    // background.
    const QRgb white = qRgb(255, 255, 255);
    const QImage shown = inkOf(box.viewport()->grab().toImage(), white);
    const QImage expected = inkOf(bare.viewport()->grab().toImage(), white);
    // Only the extent is compared, not the pixels: a sequence drawn as separate parts side by side
    // would come out wider.
    QCOMPARE(shown.size(), expected.size());
}

void TextBoxTest::hugeText_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("lines");

    QTest::newRow("one line of 10 million") << QString(10'000'000, u'x') << 1;
    QTest::newRow("a million lines") << u"&#12354;"_s << 1'000'000;
}

void TextBoxTest::hugeText()
{
    QFETCH(QString, line);
    QFETCH(int, lines);

    // The single line has no break; otherwise each line ends in one, so the text ends with an
    // empty line and one extra row.
    const QString text = lines == 1 ? line : (line + u"\r\n"_s).repeated(lines);
    TextBox box;
    QVERIFY(showBox(box));
    box.setText(text);
    // Grabbing makes the box paint: here at the top, then at the end, and last with everything
    // selected.
    QVERIFY(!box.grab().isNull());
    const qsizetype c = box.columns();
    const qsizetype rowsPerLine = (line.size() + c - 1) / c;
    QCOMPARE(box.rowCount(), lines == 1 ? rowsPerLine : rowsPerLine * lines + 1);
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum());
    QVERIFY(!box.grab().isNull());
    box.selectAll();
    QCOMPARE(box.SelLength(), text.size());
    QVERIFY(!box.viewport()->grab().isNull());
}

// Creates the QApplication that widgets and the clipboard need.
QTEST_MAIN(TextBoxTest)
#include "TextBoxTest.moc"
