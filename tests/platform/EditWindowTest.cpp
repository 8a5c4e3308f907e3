// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EditWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

using namespace entiform;

namespace {

// Drives an EditWindow as a user and a caller would, through setText, key, mouse, clipboard, drop
// and input-method events, then reads back its text, selection, line numbers, scroll position and
// pixels. Positions are counted in UTF-16 units with a line break as two, CR and LF, whatever form
// the break had on the way in. Functions ending in _data fill a table of rows, and Qt Test runs
// the function of the same name once per row. The tests build their own boxes, so what they share
// is application-wide: the clipboard, which is set just before a paste, and the caret flash time,
// which the blink test puts back.
constexpr quint32 kMultiLineStyle = EditStyle::kChild | EditStyle::kVisible
    | EditStyle::kAutoVScroll | EditStyle::kAutoHScroll | EditStyle::kMultiLine
    | EditStyle::kVScroll;
// The multi-line style without kMultiLine and kVScroll. It is the base to which the style rows add
// flags one by one.
constexpr quint32 kSingleLineStyle
    = EditStyle::kChild | EditStyle::kVisible | EditStyle::kAutoVScroll | EditStyle::kAutoHScroll;

// Types each character (a surrogate pair as one) as a key with that text.
void typeText(QWidget* widget, const QString& text)
{
    // The step skips the second half of a pair: in "x\U0001F600y" the keys are sent at 0, 1 and 3,
    // the middle one carrying two units. A high surrogate that ends the text goes out alone, as
    // the bounds check leaves no unit to pair it with.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString unit = text.mid(i, length);
        i += length - 1;
        // The key code is unknown and the text alone carries the character, so characters with no
        // key of their own can be typed. sendEvent delivers at once, which means the box has
        // handled the press before the release is built.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, unit);
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, unit);
        QCoreApplication::sendEvent(widget, &release);
    }
}

// The explicit length of 3 takes in the unit after the NUL. A length found by searching for the
// terminator would give just "a".
QString nulText() { return QStringView(u"a\0b", 3).toString(); }

} // namespace

// Qt Test runs the private slots in the order they are declared here, leaving out the _data ones,
// which it calls to build the rows. A new test needs its slot here, and a new table needs the
// test's name plus _data, or its rows are not found.
class EditWindowTest : public QObject {
    Q_OBJECT

private slots:
    void textRoundTrip_data();
    void textRoundTrip();
    void pastedTextRoundTrip_data();
    void pastedTextRoundTrip();
    void typedText();
    void caretStepsByCluster_data();
    void caretStepsByCluster();
    void deleteTakesWholeCluster_data();
    void clickNeverSplitsAFlag();
    void preeditShowsBesideEmoji();
    void deleteTakesWholeCluster();
    void setTextResetsCaretScrollAndUndo();
    void positionsCountCrLfAsTwo();
    void selectionRules_data();
    void selectionRules();
    void lineQueries();
    void charFromPosFindsTheLine();
    void replaceSelectionUndo();
    void styles_data();
    void styles();
    void limitStopsTyping();
    void singleLineKeepsOneLine();
    void colorsBehindCharactersOnly();
    void fileDropChangesNothing();
    void hookSignalsSurroundEvents();
    void caretBlinkRepaints_data();
    void caretBlinkRepaints();
};

void EditWindowTest::textRoundTrip_data()
{
    // The text put in and the text expected back. They differ just in the rows with lone or mixed
    // breaks, where the box answers with CR LF for a break of another form.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("plain") << QStringLiteral("abc") << QStringLiteral("abc");
    QTest::newRow("crlf lines") << QStringLiteral("a\r\nb\r\nc") << QStringLiteral("a\r\nb\r\nc");
    QTest::newRow("lone lf") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("lone cr") << QStringLiteral("a\rb") << QStringLiteral("a\r\nb");
    // CR LF is taken as one break before lone CRs and LFs are counted: CR LF then LF gives two
    // breaks, and CR CR gives two more.
    QTest::newRow("mixed breaks") << QStringLiteral("a\r\n\nb\r\rc")
                                  << QStringLiteral("a\r\n\r\nb\r\n\r\nc");
    // LF followed by CR is not a pair, so the order matters: this gives two breaks where CR LF
    // gives one.
    QTest::newRow("lf cr is two breaks")
        << QStringLiteral("a\n\rb") << QStringLiteral("a\r\n\r\nb");
    QTest::newRow("trailing break") << QStringLiteral("a\r\n") << QStringLiteral("a\r\n");
    QTest::newRow("only breaks") << QStringLiteral("\r\n\r\n") << QStringLiteral("\r\n\r\n");
    QTest::newRow("tabs") << QStringLiteral("\ta\tb\t") << QStringLiteral("\ta\tb\t");
    QTest::newRow("no-break space")
        << QStringLiteral("a\u00A0b\u00A0") << QStringLiteral("a\u00A0b\u00A0");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QStringLiteral("a\u2028b");
    // Qt's text documents use U+2029 themselves to separate blocks, so it needs care to survive as
    // a character. It must come back as itself and not as CR LF, also right after a real break.
    QTest::newRow("paragraph separator")
        << QStringLiteral("a\u2029b\r\n\u2029") << QStringLiteral("a\u2029b\r\n\u2029");
    // Qt's text documents mark the start and end of frames with U+FDD0 and U+FDD1, so as plain
    // text these two could be mistaken for structure.
    QTest::newRow("frame characters")
        << QStringLiteral("\uFDD0x\uFDD1") << QStringLiteral("\uFDD0x\uFDD1");
    // U+FFFD on both sides of U+2029 shows that the two are told apart by place: each must come
    // back where it stood.
    QTest::newRow("replacement characters")
        << QStringLiteral("\uFFFD\u2029\uFFFD") << QStringLiteral("\uFFFD\u2029\uFFFD");
    QTest::newRow("object replacement") << QStringLiteral("a\uFFFCb") << QStringLiteral("a\uFFFCb");
    QTest::newRow("nul") << nulText() << nulText();
    // The literal is in two pieces because b is a hexadecimal digit: written in one, \xD800b would
    // be read as a single, longer escape.
    QTest::newRow("lone high surrogate") << QStringView(u"a\xD800"
                                                        u"b")
                                                .toString()
                                         << QStringView(u"a\xD800"
                                                        u"b")
                                                .toString();
    QTest::newRow("lone low surrogate")
        << QStringView(u"\xDC00").toString() << QStringView(u"\xDC00").toString();
    QTest::newRow("surrogate pair")
        << QStringLiteral("x\U0001F600y") << QStringLiteral("x\U0001F600y");
    // A low surrogate before a high one is no pair. The two units must keep this order and not be
    // joined or replaced.
    QTest::newRow("reversed pair")
        << QStringView(u"\xDE00\xD83D").toString() << QStringView(u"\xDE00\xD83D").toString();
    QTest::newRow("japanese") << QStringLiteral("日本語\r\nｶﾀｶﾅ")
                              << QStringLiteral("日本語\r\nｶﾀｶﾅ");
}

void EditWindowTest::textRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    EditWindow edit(kMultiLineStyle, 0, nullptr);
    edit.setText(text);
    QCOMPARE(edit.text(), expected);
    // The length must agree with the text as it is read back, not as it was set: "a\nb" goes in as
    // 3 units and counts as 4.
    QCOMPARE(edit.textLength(), expected.size());
    // From 0 to -1 selects everything. The selection is read by another call than the whole text,
    // so breaks and special characters have to come back the same way in both.
    edit.setSelection(0, -1);
    QCOMPARE(edit.selectionText(), expected);
}

// The same rows serve both tests, so a row added for setText is also tried through the clipboard.
void EditWindowTest::pastedTextRoundTrip_data() { textRoundTrip_data(); }

void EditWindowTest::pastedTextRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    EditWindow edit(kMultiLineStyle, 0, nullptr);
    edit.setText(QStringLiteral("[]"));
    // The caret stands between the brackets, so the pasted text has neighbours on both sides.
    // Breaks at its ends must neither swallow nor double anything there.
    edit.setSelection(1, 1);
    QGuiApplication::clipboard()->setText(text);
    edit.paste();
    QCOMPARE(edit.text(), u'[' + expected + u']');
    // The caret ends after the pasted text, counted in converted units: "a\nb" becomes 4 units and
    // leaves it at 1 + 4 = 5. The empty row leaves it at 1.
    QCOMPARE(edit.selectionStart(), 1 + expected.size());
}

void EditWindowTest::typedText()
{
    EditWindow edit(kMultiLineStyle, 0, nullptr);
    QTest::keyClicks(&edit, QStringLiteral("a\tb"));
    QTest::keyClick(&edit, Qt::Key_Return);
    typeText(&edit, QStringLiteral("c\u00A0d\u2028\U0001F600"));
    QCOMPARE(edit.text(), QStringLiteral("a\tb\r\nc\u00A0d\u2028\U0001F600"));
    // a, tab and b make 3 units, Return adds 2, then c, the no-break space, d and U+2028 bring it
    // to 9, and the emoji's surrogate pair to 11.
    QCOMPARE(edit.selectionStart(), 11);
    // Typing next to a character kept by substitution does not take its place.
    edit.setText(QStringLiteral("\u2029"));
    // The caret stands right after the U+2029, so the first key typed is its direct neighbour, the
    // case where the two could be mixed up.
    edit.setSelection(1, 1);
    typeText(&edit, QStringLiteral("\uFFFDx\u2029"));
    QCOMPARE(edit.text(), QStringLiteral("\u2029\uFFFDx\u2029"));
}

namespace {

// Family (8 units), two flags (4 each), thumb with skin tone (4), keycap (3), between letters.
const QString kEmojiLine = QStringLiteral("a👨‍👩‍👧🇯🇵🇫🇷👍🏽#️⃣b");

} // namespace

void EditWindowTest::caretStepsByCluster_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("stops");
    // The widths add up to the stops: 1 + 8 = 9, then 13, 17, 21, 21 + 3 = 24, and 25 after the b.
    // The repeated last stop is one key more at the end of the text, which must leave the caret
    // where it is.
    QTest::newRow("right") << kEmojiLine << int(Qt::Key_Right) << 0
                           << QList<int> { 1, 9, 13, 17, 21, 24, 25, 25 };
    QTest::newRow("left") << kEmojiLine << int(Qt::Key_Left) << 25
                          << QList<int> { 24, 21, 17, 13, 9, 1, 0, 0 };
    // Indicators pair up from the start of their run; an odd last one stands alone.
    QTest::newRow("right, lone indicator last")
        << QStringLiteral("x🇯🇵🇯") << int(Qt::Key_Right) << 0 << QList<int> { 1, 5, 7 };
    // Going left, the caret cannot pair the indicators from where it stands: that would join the
    // last two and stop at 3. It has to know where the run began to stop at 5, then 1.
    QTest::newRow("left, lone indicator last")
        << QStringLiteral("x🇯🇵🇯") << int(Qt::Key_Left) << 7 << QList<int> { 5, 1, 0 };
    // The x and its break take 3 units, so the second line starts at 3. The stops are positions in
    // the whole text, not in the line.
    QTest::newRow("second line") << QStringLiteral("x\r\n🇯🇵🇯🇵") << int(Qt::Key_Right) << 3
                                 << QList<int> { 7, 11 };
}

// Left and Right step over whole emoji sequences, flags included, as Shift with them selects.
void EditWindowTest::caretStepsByCluster()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, start);
    QFETCH(QList<int>, stops);
    for (const Qt::KeyboardModifiers modifiers : { Qt::NoModifier, Qt::ShiftModifier }) {
        // A new box for each modifier, so that the selection made with Shift starts from the same
        // caret as the plain moves.
        EditWindow edit(kMultiLineStyle, 0, nullptr);
        edit.setText(text);
        edit.setSelection(start, start);
        QList<int> seen;
        for (qsizetype i = 0; i < stops.size(); ++i) {
            QTest::keyClick(&edit, Qt::Key(key), modifiers);
            // Shift with Left keeps the anchor at the right end and moves the start, so the caret
            // is the selection's start there. With Shift and Right it is the end, and without
            // Shift both ends are equal.
            const int caret = key == Qt::Key_Right || modifiers == Qt::NoModifier
                ? edit.selectionEnd()
                : edit.selectionStart();
            seen << caret;
        }
        QCOMPARE(seen, stops);
        if (modifiers == Qt::ShiftModifier)
            QCOMPARE(edit.selectionText().size(), qAbs(stops.last() - start));
    }
}

void EditWindowTest::deleteTakesWholeCluster_data()
{
    // The rows give the caret before the key and the text afterwards. The positions are the starts
    // of the sequences in kEmojiLine: 1, 9, 13, 17 and 21.
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("left");
    QTest::newRow("family") << 1 << QStringLiteral("a🇯🇵🇫🇷👍🏽#️⃣b");
    QTest::newRow("first flag") << 9
                                << QStringLiteral("a👨‍👩‍👧🇫🇷👍🏽#️⃣b");
    QTest::newRow("second flag") << 13
                                 << QStringLiteral("a👨‍👩‍👧🇯🇵👍🏽#️⃣b");
    QTest::newRow("skin tone") << 17
                               << QStringLiteral("a👨‍👩‍👧🇯🇵🇫🇷#️⃣b");
    QTest::newRow("keycap") << 21 << QStringLiteral("a👨‍👩‍👧🇯🇵🇫🇷👍🏽b");
}

// Delete takes the whole emoji sequence after the caret, in one step of undo.
void EditWindowTest::deleteTakesWholeCluster()
{
    QFETCH(int, at);
    QFETCH(QString, left);
    EditWindow edit(kMultiLineStyle, 0, nullptr);
    edit.setText(kEmojiLine);
    edit.setSelection(at, at);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(edit.text(), left);
    // The caret must not move, since what is deleted lies after it.
    QCOMPARE(edit.selectionStart(), at);
    // A single undo has to bring back the whole sequence. Were its code points deleted in separate
    // steps, the family would come back in part.
    edit.undo();
    QCOMPARE(edit.text(), kEmojiLine);
}

// A click anywhere on a flag puts the caret before or after it, never between its halves.
void EditWindowTest::clickNeverSplitsAFlag()
{
    EditWindow edit(kMultiLineStyle, 0, nullptr);
    edit.resize(400, 100);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setText(kEmojiLine);
    // Reading an x moves the caret, so the later caretPoint() call for y describes the caret at
    // 13.
    const auto caretX = [&edit](qint32 position) {
        edit.setSelection(position, position);
        return edit.caretPoint().x();
    };
    const int left = caretX(9);
    const int right = caretX(13);
    const int y = edit.caretPoint().y() + 4;
    // Keeps the loop from passing without a click. With left at 50 and right at 53 it still tries
    // 51 and 52.
    QVERIFY(right > left + 2);
    for (int x = left + 1; x < right; ++x) {
        QTest::mouseClick(edit.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        const qint32 caret = edit.selectionStart();
        QVERIFY2(caret == 9 || caret == 13,
            qPrintable(QStringLiteral("x %1: caret %2").arg(x).arg(caret)));
    }
}

// The input method's composition shows at the caret with its own format in a line of emoji,
// whose sequences keep the emoji font; the text itself is untouched until the commit.
void EditWindowTest::preeditShowsBesideEmoji()
{
    EditWindow edit(kMultiLineStyle, 0, nullptr);
    edit.resize(400, 100);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setText(kEmojiLine);
    // Between the family and the first flag, so the composition has an emoji sequence on each
    // side.
    edit.setSelection(9, 9);
    QTextCharFormat underline;
    underline.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    // The attribute positions count from the start of the composed text: the underline covers its
    // units 0 to 3 and the cursor stands after the third. In the line's layout the same range
    // starts at 9.
    QInputMethodEvent composing(QStringLiteral("にほん"),
        { { QInputMethodEvent::TextFormat, 0, 3, underline },
            { QInputMethodEvent::Cursor, 3, 1, QVariant() } });
    QCoreApplication::sendEvent(&edit, &composing);

    const QTextLayout* layout = edit.document()->firstBlock().layout();
    QCOMPARE(layout->preeditAreaText(), QStringLiteral("にほん"));
    QCOMPARE(layout->preeditAreaPosition(), 9);
    const QList<QTextLayout::FormatRange> formats = layout->formats();
    QVERIFY(std::any_of(formats.cbegin(), formats.cend(), [](const QTextLayout::FormatRange& r) {
        return r.start == 9 && r.length == 3
            && r.format.underlineStyle() == QTextCharFormat::SingleUnderline;
    }));
    // Composed text beside an emoji falls in the emoji's format, which names the box's font next.
    for (const QTextLayout::FormatRange& range : formats)
        if (range.format.hasProperty(QTextFormat::FontFamilies))
            QVERIFY(range.format.fontFamilies().toStringList().contains(edit.font().family()));
    QCOMPARE(edit.text(), kEmojiLine);

    // This event has no composed text of its own, so it ends the composition as it inserts the
    // commit string. The insertion goes to 9, where the caret stayed while composing.
    QInputMethodEvent committing;
    committing.setCommitString(QStringLiteral("日本"));
    QCoreApplication::sendEvent(&edit, &committing);
    QCOMPARE(
        edit.text(), QStringLiteral("a👨‍👩‍👧日本🇯🇵🇫🇷👍🏽#️⃣b"));
    QVERIFY(layout->preeditAreaText().isEmpty());
}

void EditWindowTest::setTextResetsCaretScrollAndUndo()
{
    EditWindow edit(kMultiLineStyle, 0, nullptr);
    edit.resize(200, 100);
    edit.show();
    QString lines;
    // Far more lines than a box 100 pixels high can show, so moving to the end has to scroll.
    for (int i = 0; i < 200; ++i)
        lines += QStringLiteral("line %1\r\n").arg(i);
    edit.setText(lines);
    edit.setSelection(edit.textLength(), edit.textLength());
    QTest::keyClicks(&edit, QStringLiteral("xy"));
    // These two checks come first to prove that there is a scroll position and an undo step to
    // lose. Without them the zeros after setText would prove nothing.
    QVERIFY(edit.verticalScrollPos() > 100);
    QVERIFY(edit.document()->isUndoAvailable());
    edit.setText(QStringLiteral("short"));
    QCOMPARE(edit.verticalScrollPos(), 0);
    QCOMPARE(edit.selectionStart(), 0);
    QCOMPARE(edit.selectionEnd(), 0);
    QVERIFY(!edit.document()->isUndoAvailable());
}

void EditWindowTest::positionsCountCrLfAsTwo()
{
    // a0 b1 CR2 LF3 c4 d5 CR6 LF7 CR8 LF9 e10 f11, end 12
    EditWindow edit(kMultiLineStyle, 0, nullptr);
    edit.setText(QStringLiteral("ab\r\ncd\r\n\r\nef"));
    QCOMPARE(edit.textLength(), 12);
    // Columns are the position set, the position read back and its line. A position between CR and
    // LF falls back to before the break, so 3 reads 2 and 9 reads 8, and 13 is held to the end at
    // 12. The row of -5 reads 12, which is also where the row before it left the caret.
    const struct {
        qint32 set;
        qint32 read;
        qint32 line;
    } rows[] = { { 0, 0, 0 }, { 2, 2, 0 }, { 3, 2, 0 }, { 4, 4, 1 }, { 8, 8, 2 }, { 9, 8, 2 },
        { 10, 10, 3 }, { 12, 12, 3 }, { 13, 12, 3 }, { -5, 12, 3 } };
    for (const auto& row : rows) {
        edit.setSelection(row.set, row.set);
        QCOMPARE(edit.selectionStart(), row.read);
        QCOMPARE(edit.selectionEnd(), row.read);
        // With -1 the line is that of the caret just set, so it must agree with the line asked for
        // by position.
        QCOMPARE(edit.lineFromChar(-1), row.line);
        QCOMPARE(edit.lineFromChar(row.read), row.line);
    }
    edit.setSelection(1, 11);
    QCOMPARE(edit.selectionText(), QStringLiteral("b\r\ncd\r\n\r\ne"));
}

void EditWindowTest::selectionRules_data()
{
    QTest::addColumn<qint32>("start");
    QTest::addColumn<qint32>("end");
    QTest::addColumn<qint32>("selStart");
    QTest::addColumn<qint32>("selEnd");
    QTest::addColumn<qint32>("caret");
    // The second argument is where the caret goes, so "backward" has its caret at 2 though the
    // selection reads 2 to 6. An end of -1 means the end of the text, and 99 is cut to 10.
    QTest::newRow("all") << 0 << -1 << 0 << 10 << 10;
    QTest::newRow("caret") << 4 << 4 << 4 << 4 << 4;
    QTest::newRow("forward") << 2 << 6 << 2 << 6 << 6;
    QTest::newRow("backward") << 6 << 2 << 2 << 6 << 2;
    QTest::newRow("past the end") << 8 << 99 << 8 << 10 << 10;
    QTest::newRow("minus one removes the selection") << -1 << 5 << 7 << 7 << 7;
}

void EditWindowTest::selectionRules()
{
    QFETCH(qint32, start);
    QFETCH(qint32, end);
    QFETCH(qint32, selStart);
    QFETCH(qint32, selEnd);
    QFETCH(qint32, caret);
    EditWindow edit(kMultiLineStyle, 0, nullptr);
    edit.setText(QStringLiteral("0123456789"));
    // An earlier selection gives the row with start -1 something to remove: it collapses to its
    // end, 7, and the 5 passed along is ignored.
    edit.setSelection(3, 7);
    edit.setSelection(start, end);
    QCOMPARE(edit.selectionStart(), selStart);
    QCOMPARE(edit.selectionEnd(), selEnd);
    // The cursor counts a break as one position, unlike the box. The digits have no breaks, so the
    // two counts agree here.
    QCOMPARE(edit.textCursor().position(), caret);
}

void EditWindowTest::lineQueries()
{
    const QString longLine(5000, u'x');
    EditWindow edit(kMultiLineStyle, 0, nullptr);
    // "one" and its break take 5 units and the empty line's break 2, so the long line starts at 7
    // and the last one at 7 + 5000 + 2 = 5009.
    edit.setText(QStringLiteral("one\r\n\r\n") + longLine + QStringLiteral("\r\nlast"));
    QCOMPARE(edit.lineCount(), 4);
    QCOMPARE(edit.lineIndex(0), 0);
    QCOMPARE(edit.lineIndex(1), 5);
    QCOMPARE(edit.lineIndex(2), 7);
    QCOMPARE(edit.lineIndex(3), 7 + 5000 + 2);
    QCOMPARE(edit.lineIndex(4), -1);
    QCOMPARE(edit.lineIndex(-2), -1);
    QCOMPARE(edit.lineText(0), QStringLiteral("one"));
    QCOMPARE(edit.lineText(1), QString());
    QCOMPARE(edit.lineText(2), longLine);
    QCOMPARE(edit.lineText(3), QStringLiteral("last"));
    QCOMPARE(edit.lineText(4), QString());
    QCOMPARE(edit.lineText(-1), QString());
    QCOMPARE(edit.lineFromChar(100000), 3);
    // Position 8 is inside the long line. For lineIndex, -1 means the caret's line and gives 7,
    // while -2 is out of range and gives -1.
    edit.setSelection(8, 8);
    QCOMPARE(edit.lineIndex(-1), 7);

    EditWindow empty(kMultiLineStyle, 0, nullptr);
    QCOMPARE(empty.lineCount(), 1);
    QCOMPARE(empty.lineIndex(0), 0);
    QCOMPARE(empty.lineFromChar(-1), 0);
}

void EditWindowTest::charFromPosFindsTheLine()
{
    EditWindow edit(kMultiLineStyle, 0, nullptr);
    edit.resize(300, 200);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setText(QStringLiteral("first\r\nsecond\r\nthird"));
    const QTextBlock third = edit.document()->findBlockByNumber(2);
    const QRect rect = edit.cursorRect(QTextCursor(third));
    const CharPosition underPoint = edit.charFromPos(QPoint(rect.x() + 1, rect.center().y()));
    QCOMPARE(underPoint.line, 2);
    // "first" with its break takes 7 units and "second" with its break 8, so the third line starts
    // at 15.
    QCOMPARE(underPoint.position, 15);
    // U+2028 does not start a new row.
    edit.setText(QStringLiteral("a\u2028b\r\nthird"));
    // Equal tops for the first and last caret of the block show that both are on one row.
    QTextCursor end(edit.document());
    end.movePosition(QTextCursor::EndOfBlock);
    QCOMPARE(edit.cursorRect(end).top(), edit.cursorRect(QTextCursor(edit.document())).top());
    edit.setText(QStringLiteral("first\r\nsecond\r\nthird"));
    // Below the last line: the last line.
    QCOMPARE(edit.charFromPos(QPoint(5, 190)).line, 2);
    // Right of the text the position is the end of the line, 15 + 5 = 20. The rectangle was
    // measured before the text was changed, and holds because the same text was set again.
    QCOMPARE(edit.charFromPos(QPoint(290, rect.center().y())).position, 20);
}

void EditWindowTest::replaceSelectionUndo()
{
    EditWindow edit(kMultiLineStyle, 0, nullptr);
    edit.setText(QStringLiteral("abcdef"));
    edit.setSelection(1, 3);
    // Four units replace "bc" at 1, leaving the caret at 5. The removal and the insertion are
    // undone together by one undo.
    edit.replaceSelection(QStringLiteral("X\r\nY"), true);
    QCOMPARE(edit.text(), QStringLiteral("aX\r\nYdef"));
    QCOMPARE(edit.selectionStart(), 5);
    edit.undo();
    QCOMPARE(edit.text(), QStringLiteral("abcdef"));
    edit.setSelection(6, 6);
    // The undo above left no step to take back, so if this insertion were recorded,
    // isUndoAvailable() would show it.
    edit.replaceSelection(QStringLiteral("!"), false);
    QCOMPARE(edit.text(), QStringLiteral("abcdef!"));
    QVERIFY(!edit.document()->isUndoAvailable());
}

void EditWindowTest::styles_data()
{
    QTest::addColumn<quint32>("style");
    QTest::addColumn<quint32>("exStyle");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("frame");
    const quint32 base = kSingleLineStyle;
    const int on = Qt::ScrollBarAlwaysOn;
    const int off = Qt::ScrollBarAlwaysOff;
    QTest::newRow("input box") << 0x502000C4u << 0u << false << on << off << int(QFrame::NoFrame);
    // Without kMultiLine the scroll bar flags have no effect on the bars, yet windowStyle() must
    // still report them.
    QTest::newRow("single line, bars ignored") << (base | EditStyle::kVScroll | EditStyle::kHScroll)
                                               << 0u << false << off << off << int(QFrame::NoFrame);
    QTest::newRow("both bars, read-only, edge")
        << (base | EditStyle::kMultiLine | EditStyle::kVScroll | EditStyle::kHScroll
               | EditStyle::kReadOnly)
        << EditStyle::kClientEdge << true << on << on << int(QFrame::WinPanel);
    QTest::newRow("horizontal only") << (base | EditStyle::kMultiLine | EditStyle::kHScroll) << 0u
                                     << false << off << on << int(QFrame::NoFrame);
}

void EditWindowTest::styles()
{
    QFETCH(quint32, style);
    QFETCH(quint32, exStyle);
    QFETCH(bool, readOnly);
    QFETCH(int, vertical);
    QFETCH(int, horizontal);
    QFETCH(int, frame);
    EditWindow edit(style, exStyle, nullptr);
    QCOMPARE(edit.windowStyle(), style);
    QCOMPARE(edit.isReadOnly(), readOnly);
    QCOMPARE(int(edit.verticalScrollBarPolicy()), vertical);
    QCOMPARE(int(edit.horizontalScrollBarPolicy()), horizontal);
    QCOMPARE(int(edit.frameShape()), frame);
    QCOMPARE(edit.lineWrapMode(), QPlainTextEdit::NoWrap);
    // The read-only flag in the style follows the state, in both directions over the rows. This
    // comes last because it changes the style compared above.
    edit.setReadOnly(!readOnly);
    QCOMPARE((edit.windowStyle() & EditStyle::kReadOnly) != 0, !readOnly);
}

void EditWindowTest::limitStopsTyping()
{
    EditWindow edit(kMultiLineStyle, 0, nullptr);
    QCOMPARE(edit.limit(), 0x7FFFFFFE);
    // The break counts as two: "abc" and Return fill the 5 units, so "de" is dropped.
    edit.setLimit(5);
    QTest::keyClicks(&edit, QStringLiteral("abc"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, QStringLiteral("de"));
    QCOMPARE(edit.text(), QStringLiteral("abc\r\n"));
    // Replacing a selection makes room; a paste is cut to what fits.
    edit.setSelection(0, 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
    // Without the selected "ab" 3 units remain, so 2 of the 6 pasted ones fit and the text is
    // again 5 long.
    edit.paste();
    QCOMPARE(edit.text(), QStringLiteral("12c\r\n"));
    // Setting the whole text is not limited.
    edit.setText(QStringLiteral("0123456789"));
    QCOMPARE(edit.textLength(), 10);
}

void EditWindowTest::singleLineKeepsOneLine()
{
    EditWindow edit(kSingleLineStyle, 0, nullptr);
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QGuiApplication::clipboard()->setText(QStringLiteral("cd\r\nef"));
    // Return added nothing, and the paste is cut at its first break: "cd" goes in, "ef" does not.
    edit.paste();
    QCOMPARE(edit.text(), QStringLiteral("abcd"));
    // The whole text may still hold breaks; they come back as they went in.
    edit.setText(QStringLiteral("x\r\ny"));
    QCOMPARE(edit.text(), QStringLiteral("x\r\ny"));
}

void EditWindowTest::colorsBehindCharactersOnly()
{
    const QColor red(255, 0, 0);
    const QColor green(0, 128, 0);
    EditWindow edit(kMultiLineStyle, 0, nullptr);
    edit.resize(300, 120);
    edit.setText(QStringLiteral("MMMM"));
    edit.setTextColors(red, green);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // Every call draws the viewport anew, so a change of state shows without waiting for a
    // repaint. The area is in widget coordinates, which match the image's pixels at a device pixel
    // ratio of 1.
    const auto countPixels = [&edit](const QColor& color, const QRect& area) {
        const QImage image = edit.viewport()->grab().toImage();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += QColor(image.pixel(x, y)) == color ? 1 : 0;
        return count;
    };
    QTextCursor end(edit.document());
    end.movePosition(QTextCursor::EndOfLine);
    const QRect first = edit.cursorRect(QTextCursor(edit.document()));
    // The first column is left out because the caret stands there. With the text from 4 to 44 the
    // cells run from 5 to 43, and the strip to their right starts at 48, clear of the last glyph's
    // edge.
    const QRect cells(first.left() + 1, first.top(), edit.cursorRect(end).left() - first.left() - 1,
        first.height());
    const QRect rightOfText(cells.right() + 5, cells.top(), 50, cells.height());
    // The first colour fills the cells behind the glyphs and the second draws the glyphs, so red
    // must cover a good share while some pure green is enough. Antialiased edges match neither.
    QVERIFY(countPixels(red, cells) > cells.width() * cells.height() / 4);
    QVERIFY(countPixels(green, cells) > 0);
    QCOMPARE(
        countPixels(QColor(Qt::white), rightOfText), rightOfText.width() * rightOfText.height());
    // Read-only and disabled boxes do not use them.
    edit.setReadOnly(true);
    QCOMPARE(countPixels(red, cells), 0);
    edit.setReadOnly(false);
    edit.setEnabled(false);
    QCOMPARE(countPixels(red, cells), 0);
    QCOMPARE(countPixels(green, cells), 0);
}

void EditWindowTest::fileDropChangesNothing()
{
    EditWindow edit(kMultiLineStyle, 0, nullptr);
    edit.resize(200, 100);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setText(QStringLiteral("keep"));
    QMimeData mime;
    mime.setUrls({ QUrl::fromLocalFile(QStringLiteral("/tmp/some file.txt")) });
    // The drag also carries text, which a plain text box would insert on a drop. Both events must
    // be accepted and still leave the text alone.
    mime.setText(QStringLiteral("file:///tmp/some file.txt"));
    const QPoint point(20, 10);
    QDragEnterEvent enter(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit.viewport(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(edit.text(), QStringLiteral("keep"));
}

void EditWindowTest::hookSignalsSurroundEvents()
{
    EditWindow edit(kMultiLineStyle, 0, nullptr);
    QStringList order;
    connect(&edit, &EditWindow::eventArriving, this, [&order, &edit](QEvent* event) {
        if (event->type() == QEvent::KeyPress)
            order << QStringLiteral("before:") + edit.text();
    });
    connect(&edit, &EditWindow::eventHandled, this, [&order, &edit](QEvent* event) {
        if (event->type() == QEvent::KeyPress)
            order << QStringLiteral("after:") + edit.text();
    });
    // Only the count is of use here: the spy keeps event pointers, and the events are gone once
    // they have been handled.
    QSignalSpy handled(&edit, &EditWindow::eventHandled);
    QTest::keyClick(&edit, Qt::Key_Q);
    QCOMPARE(order, QStringList({ QStringLiteral("before:"), QStringLiteral("after:q") }));
    QTest::mouseClick(edit.viewport(), Qt::LeftButton);
    // Press and release of the key and of the mouse button make four. Other events may be reported
    // as well, hence no exact count. The click goes to the viewport, so its events must be
    // signalled too.
    QVERIFY(handled.count() >= 4);
}

void EditWindowTest::caretBlinkRepaints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caretAt");
    QTest::addColumn<bool>("blinks");

    const QString longLine(200000, u'x');
    QTest::newRow("short line") << QStringLiteral("abc") << 1 << true;
    QTest::newRow("long line") << longLine << 5 << false;
    QTest::newRow("long line, caret at its end") << longLine << 200000 << false;
    // The long line's 200000 units and the break put the second line at 200002, so the caret
    // stands after its a. It must blink: the length that counts is that of the caret's own line.
    QTest::newRow("short line below a long one")
        << longLine + QStringLiteral("\r\nabc") << 200003 << true;
}

// Each blink repaints the caret's line, which costs the whole line's drawing: in a long line the
// caret stays shown without blinking, so that the idle window does not repaint at all.
void EditWindowTest::caretBlinkRepaints()
{
    QFETCH(QString, text);
    QFETCH(int, caretAt);
    QFETCH(bool, blinks);

    // The flash time belongs to the whole application. It is put back before the paint counts are
    // checked, as a failed check returns from the test at once.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(100);
    EditWindow window(kMultiLineStyle, 0, nullptr);
    window.resize(300, 120);
    window.setText(text);
    window.setSelection(caretAt, caretAt);
    window.show();
    window.ensureCursorVisible(); // the blink repaints only a caret on view
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.setFocus();
    QTRY_VERIFY(window.hasFocus());
    QTRY_VERIFY(window.isCaretShown());

    // Returning false lets the paint events through, so counting does not change what is drawn.
    // The filter sits on the viewport, where a scroll area's contents are painted.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    window.viewport()->installEventFilter(&counter);
    QTest::qWait(100); // the paints of the start
    counter.paints = 0;
    QTest::qWait(600); // about twelve blinks
    window.viewport()->removeEventFilter(&counter);
    QApplication::setCursorFlashTime(flashTime);
    if (blinks)
        QVERIFY2(counter.paints >= 4, qPrintable(QString::number(counter.paints)));
    else
        QVERIFY2(counter.paints <= 1, qPrintable(QString::number(counter.paints)));
    // A caret that blinks may be in its hidden half at this moment. One that does not blink has to
    // be showing.
    QVERIFY(window.isCaretShown() || blinks);
}

// Supplies main() with the QApplication that widgets and the clipboard need. The moc output is
// included below because the test class is declared in a source file, not a header.
QTEST_MAIN(EditWindowTest)
#include "EditWindowTest.moc"
