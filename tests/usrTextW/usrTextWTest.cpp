// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "usrTextW.h"
#include "EditWindow.h"
#include "EmojiText.h"
#include "PropertyBag.h"
#include "RuntimeError.h"

#include <QFontInfo>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>

using namespace entiform;

namespace {

// The font written to the input box's bag and the value the Font checks compare against. The
// weight is set outright so that the comparison does not hang on a default.
QFont mainWindowFont()
{
    // The family is named in full-width letters and need not be installed. QFont keeps the
    // requested name, and Font() is compared as a request, not as the font finally drawn.
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(9);
    font.setWeight(QFont::Normal);
    return font;
}

// The bag the main window keeps for its input box.
PropertyBag inputBoxBag()
{
    // inputBoxFromItsBag() reads this bag into a box and expects an equal one back, so a value
    // changed here has to be one that WriteProperties() gives back unchanged.
    PropertyBag bag;
    bag.writeProperty(QStringLiteral("Font"), mainWindowFont(), QVariant());
    // A QFont has no charset, so the bag keeps it beside the font under the same key. It has to
    // come through a read and a write as well.
    bag.setCharset(QStringLiteral("Font"), 128);
    bag.writeProperty(QStringLiteral("BorderStyle"), 0, 0);
    bag.writeProperty(QStringLiteral("MultiLine"), true, false);
    bag.writeProperty(QStringLiteral("ScrollBars"), 2, 0);
    return bag;
}

// Builds a box as a form would: construct, size, then read the bag. ReadProperties() is what
// brings the edit window into being; after InitProperties() alone hText() is null. Tests that use
// hText() straight away rely on that.
std::unique_ptr<usrTextW> makeBox(const PropertyBag& bag = inputBoxBag())
{
    auto box = std::make_unique<usrTextW>();
    // Sized before the bag is read, so the edit window has to take up the size the box already
    // has; inputBoxFromItsBag() checks for 320 by 240.
    box->resize(320, 240);
    box->ReadProperties(bag);
    return box;
}

// Lines "123456789": 11 characters a line with CR LF.
QString digitLines(int count)
{
    // Line n, counted from 1, starts at (n - 1) * 11. The last line has no CR LF, so the length is
    // count * 11 - 2: 3 lines give 31 characters. The expected positions in several tests are
    // worked out from this.
    QString text;
    text.reserve(count * 11);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += QStringLiteral("\r\n");
        text += QStringLiteral("123456789");
    }
    return text;
}

// Runs the call and gives the number of the RuntimeError it throws, or 0 when it returns normally.
// Any other exception passes through and fails the test.
template <typename Call> int errorNumber(Call call)
{
    try {
        call();
    } catch (const RuntimeError& error) {
        return error.number();
    }
    return 0;
}

using Setter = std::function<void(usrTextW&)>;

// The part of a picture that is not white.
QImage inkOf(const QImage& picture)
{
    // RGB32 has no transparency, so each pixel reads as opaque and can be compared with opaque
    // white directly.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // Starts as a null rectangle, which |= replaces by the first pixel found and then grows. Ink
    // at (3, 4) and (10, 6) gives columns 3 to 10 and rows 4 to 6, a picture of 8 by 3.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    // For an all-white picture the rectangle is still null, and QImage::copy() then returns the
    // whole picture rather than an empty one.
    return image.copy(ink);
}

// Pixels of two pictures of one size that differ by more than a blend's rounding.
int differingPixels(const QImage& a, const QImage& b)
{
    // Both loops run over the size of the first picture, so the caller must check that the sizes
    // agree before calling.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // The differences of the three channels are added up. 16 in each makes 48 and is let
            // pass; 17 in each makes 51 and counts.
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                    + std::abs(qBlue(p) - qBlue(q))
                > 48)
                ++count;
        }
    return count;
}

} // namespace

// Lets a Setter travel through a QVariant, which is how Qt Test holds the columns of a data table.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Setter)

class usrTextWTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here. A slot ending in _data is not run
    // as a test: it fills the table for the slot of the same name, which then runs once for each
    // row. Renaming one of a pair without the other cuts the link.
    void inputBoxFromItsBag();
    void persistedKeys_data();
    void persistedKeys();
    void defaultsAreNotStored();
    void writtenTextIsTheLastSetText();
    void initPropertiesMakesNoEditWindow();
    void notices_data();
    void notices();
    void helpTexts();
    void runTimeErrors();
    void recreationKeepsText_data();
    void recreationKeepsText();
    void lockedAtOnce();
    void maxLength();
    void fontSize();
    void selectionPastSixteenBits_data();
    void selectionPastSixteenBits();
    void wholeTextsAndSelections();
    void enabledThroughQWidget();
    void fontThroughQWidget();
    void selectingKeepsTheScrollPosition_data();
    void selectingKeepsTheScrollPosition();
    void caretQueries();
    void lineStrings();
    void jumpLine();
    void uzLeft_data();
    void uzLeft();
    void ctrlASelectsAll_data();
    void ctrlASelectsAll();
    void addTextReplacesSelection();
    void focusGoesToEditWindow();
    void inputMethodCommitArrivesWhole_data();
    void inputMethodCommitArrivesWhole();
    void emojiDrawnWhole_data();
    void emojiDrawnWhole();
};

// Takes the bag through a box and back: the edit window's styles, size and font come from the
// stored values, and what is written afterwards equals what was read.
void usrTextWTest::inputBoxFromItsBag()
{
    const auto box = makeBox();
    EditWindow* edit = box->hText();
    QVERIFY(edit);
    QCOMPARE(edit->windowStyle(), 0x502000C4u);
    QCOMPARE(edit->extendedStyle(), 0u);
    QCOMPARE(edit->geometry(), QRect(0, 0, 320, 240));
    QCOMPARE(box->Font(), mainWindowFont());
    // The edit window shows "ＭＳ ゴシック" from FontSize 9 (a 12-pixel height) whatever Font
    // holds.
    QCOMPARE(box->FontSize(), 9.0f);
    QCOMPARE(edit->font().pixelSize(), 12);
    // QFontInfo tells the family the system really uses, not the one asked for, so this check
    // needs IPAGothic to be installed.
    QCOMPARE(QFontInfo(edit->font()).family(), QStringLiteral("IPAGothic"));
    PropertyBag written;
    box->WriteProperties(written);
    QVERIFY(written == inputBoxBag());
    QCOMPARE(written.charset(QStringLiteral("Font")), 128);
}

// Each value differs from what a new box holds, for a default would not be written back and the
// row would fail. BorderStyle is 1 here for that reason.
void usrTextWTest::persistedKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("BackColor") << "BackColor" << QVariant(0x000000FF);
    QTest::newRow("ForeColor") << "ForeColor" << QVariant(0x0000FF00);
    QTest::newRow("Enabled") << "Enabled" << QVariant(false);
    QTest::newRow("Font") << "Font" << QVariant(QFont(QStringLiteral("IPAGothic"), 12));
    QTest::newRow("BorderStyle 1") << "BorderStyle" << QVariant(1);
    QTest::newRow("MultiLine") << "MultiLine" << QVariant(true);
    QTest::newRow("MaxLength") << "MaxLength" << QVariant(10);
    QTest::newRow("Mode") << "Mode" << QVariant(2);
    QTest::newRow("ScrollBars") << "ScrollBars" << QVariant(3);
    // CR LF and the no-break space are there because Qt's own plain text conversion changes such
    // characters; the stored text must keep them exactly.
    QTest::newRow("Text") << "Text" << QVariant(QStringLiteral("a\r\n\u00A0b"));
    QTest::newRow("Locked") << "Locked" << QVariant(true);
    QTest::newRow("SelText") << "SelText" << QVariant(QStringLiteral("kept"));
}

// A bag with a single key goes in, and a bag with just that key and value must come out. So a key
// that is lost fails the test, and so does a neighbour written along with it.
void usrTextWTest::persistedKeys()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    PropertyBag bag;
    // An invalid QVariant as the default equals no value in the table, so the key is in the bag
    // whatever the value is.
    bag.writeProperty(key, value, QVariant());
    const auto box = makeBox(bag);
    PropertyBag written;
    box->WriteProperties(written);
    QCOMPARE(written.names(), QStringList { key });
    QCOMPARE(written.readProperty(key), value);
}

// A box read from an empty bag has its defaults and writes nothing. The same bag is then used for
// three writes, so the last check also shows that a value gone back to its default takes its old
// key out of the bag.
void usrTextWTest::defaultsAreNotStored()
{
    const auto box = makeBox(PropertyBag());
    QCOMPARE(box->BackColor(), 0x00FFFFFF);
    QCOMPARE(box->ForeColor(), 0);
    QVERIFY(box->Enabled());
    QVERIFY(!box->MultiLine());
    QCOMPARE(box->SelText(), QString());
    PropertyBag written;
    box->WriteProperties(written);
    QVERIFY(written.names().isEmpty());
    // BorderStyle 0 is not stored, 1 is.
    box->setBorderStyle(1);
    box->WriteProperties(written);
    QCOMPARE(written.names(), QStringList { QStringLiteral("BorderStyle") });
    box->setBorderStyle(0);
    box->WriteProperties(written);
    QVERIFY(written.names().isEmpty());
}

// The stored text is a copy taken when the text is set, not what the user has typed since. Typing
// after "set" changes Text() to "settyped", while the bag still gets "set" until a re-creation
// refreshes the copy.
void usrTextWTest::writtenTextIsTheLastSetText()
{
    const auto box = makeBox();
    box->setText(QStringLiteral("set"));
    // Puts the caret behind the three letters, as the keys are typed at the caret.
    box->hText()->setSelection(3, 3);
    QTest::keyClicks(box->hText(), QStringLiteral("typed"));
    QCOMPARE(box->Text(), QStringLiteral("settyped"));
    PropertyBag written;
    box->WriteProperties(written);
    QCOMPARE(written.readProperty(QStringLiteral("Text")).toString(), QStringLiteral("set"));
    // A re-creation saves the live text.
    box->setScrollBars(3);
    box->WriteProperties(written);
    QCOMPARE(written.readProperty(QStringLiteral("Text")).toString(), QStringLiteral("settyped"));
}

// A box that is only initialised takes its font from the parent and has no edit window. The calls
// that need one must still answer, and a font that is merely the surrounding one is not stored.
void usrTextWTest::initPropertiesMakesNoEditWindow()
{
    QWidget parent;
    QFont ambient(QStringLiteral("IPAPGothic"), 11);
    parent.setFont(ambient);
    usrTextW box(&parent);
    box.InitProperties();
    QVERIFY(!box.hText());
    QCOMPARE(box.Font(), ambient);
    PropertyBag written;
    box.WriteProperties(written);
    QVERIFY(!written.contains(QStringLiteral("SelText")));
    QVERIFY(!written.contains(QStringLiteral("Font")));
    // Without an edit window the text reads as empty and the selection as 0.
    box.setText(QStringLiteral("lost"));
    QCOMPARE(box.Text(), QString());
    QCOMPARE(box.SelStart(), 0);
    QCOMPARE(box.SelLength(), 0);
}

// The row name serves as the expected property name too, so it must be spelled exactly as the
// signal reports it.
void usrTextWTest::notices_data()
{
    QTest::addColumn<Setter>("setter");
    QTest::addColumn<QString>("name");
    const auto row = [](const char* name, Setter setter) {
        QTest::newRow(name) << setter << QString::fromLatin1(name);
    };
    row("BackColor", [](usrTextW& box) { box.setBackColor(0xFF); });
    row("ForeColor", [](usrTextW& box) { box.setForeColor(0xFF); });
    row("Enabled", [](usrTextW& box) { box.setEnabled(false); });
    row("Font", [](usrTextW& box) { box.setFont(QFont(QStringLiteral("IPAGothic"))); });
    row("FontSize", [](usrTextW& box) { box.setFontSize(12); });
    row("BorderStyle", [](usrTextW& box) { box.setBorderStyle(1); });
    row("SelLength", [](usrTextW& box) { box.setSelLength(1); });
    row("SelStart", [](usrTextW& box) { box.setSelStart(1); });
    row("SelText", [](usrTextW& box) { box.setSelText(QStringLiteral("x")); });
    row("ScrollBars", [](usrTextW& box) { box.setScrollBars(3); });
    row("Text", [](usrTextW& box) { box.setText(QStringLiteral("t")); });
    row("Locked", [](usrTextW& box) { box.setLocked(true); });
    row("MaxLength", [](usrTextW& box) { box.setMaxLength(3); });
    row("Mode", [](usrTextW& box) { box.setMode(1); });
    row("MultiLine", [](usrTextW& box) {
        // MultiLine can be changed in design mode only; in user mode the setter raises error 382,
        // as runTimeErrors() shows.
        box.setAmbientUserMode(false);
        box.setMultiLine(false);
    });
}

// Each setter must announce its own property first. The three properties left out of the last
// check make a new edit window and may announce more; for the others a second notice is a failure.
void usrTextWTest::notices()
{
    QFETCH(Setter, setter);
    QFETCH(QString, name);
    const auto box = makeBox();
    // The text gives the selection setters something to select; the spy is made afterwards so that
    // this call's own notice is not counted.
    box->setText(QStringLiteral("abc"));
    QSignalSpy spy(box.get(), &usrTextW::PropertyChanged);
    setter(*box);
    QVERIFY(spy.count() >= 1);
    QCOMPARE(spy.first().first().toString(), name);
    if (name != QLatin1String("BorderStyle") && name != QLatin1String("ScrollBars")
        && name != QLatin1String("MultiLine"))
        QCOMPARE(spy.count(), 1);
}

// The texts are compared letter for letter, half-width katakana included. A property without a
// help text gives an empty string, not an error.
void usrTextWTest::helpTexts()
{
    QCOMPARE(usrTextW::helpText(QStringLiteral("Mode")),
        QStringLiteral("0=通常のテキストボックス 1=行表示 2=行・ルーラー表示"));
    QCOMPARE(usrTextW::helpText(QStringLiteral("Text")), QStringLiteral("テキストの取得・設定"));
    QCOMPARE(usrTextW::helpText(QStringLiteral("BackColor")),
        QStringLiteral(
            "ｵﾌﾞｼﾞｪｸﾄ内の文字やｸﾞﾗﾌｨｯｸの表示で使用する背景色を設定します。値の取得も可能です。"));
    QCOMPARE(usrTextW::helpText(QStringLiteral("SelStart")), QString());
}

// Two properties depend on the mode: MultiLine is refused in user mode (382) and SelText in design
// mode (387). A refused call must leave the value, the text and the edit window as they were, and
// the same call must work once the mode is changed.
void usrTextWTest::runTimeErrors()
{
    const auto box = makeBox();
    box->setText(QStringLiteral("abc"));
    EditWindow* const before = box->hText();
    QCOMPARE(errorNumber([&] { box->setMultiLine(false); }), 382);
    QVERIFY(box->MultiLine());
    QCOMPARE(box->hText(), before);
    QVERIFY(box->hText()->isMultiLine());

    box->setAmbientUserMode(false);
    box->setSelStart(1);
    QCOMPARE(errorNumber([&] { box->setSelText(QStringLiteral("X")); }), 387);
    QCOMPARE(box->Text(), QStringLiteral("abc"));
    box->setMultiLine(false);
    QVERIFY(!box->hText()->isMultiLine());
    QCOMPARE(box->Text(), QStringLiteral("abc"));

    box->setAmbientUserMode(true);
    // The new edit window has its selection at 0, so the caret is set again: "X" at position 1 of
    // "abc" gives "aXbc".
    box->setSelStart(1);
    box->setSelText(QStringLiteral("X"));
    QCOMPARE(box->Text(), QStringLiteral("aXbc"));
}

// The expected styles are to be read against 0x502000C4, the style of the input box. ScrollBars 3
// adds 0x00100000; turning MultiLine off takes away 0x00200000 and 0x4; BorderStyle changes only
// the extended style.
void usrTextWTest::recreationKeepsText_data()
{
    QTest::addColumn<Setter>("setter");
    QTest::addColumn<quint32>("exStyle");
    QTest::addColumn<quint32>("style");
    QTest::newRow("BorderStyle") << Setter([](usrTextW& box) { box.setBorderStyle(1); })
                                 << EditStyle::kClientEdge << 0x502000C4u;
    QTest::newRow("ScrollBars") << Setter([](usrTextW& box) { box.setScrollBars(3); }) << 0u
                                << 0x503000C4u;
    QTest::newRow("MultiLine in the designer") << Setter([](usrTextW& box) {
        box.setAmbientUserMode(false);
        box.setMultiLine(false);
    }) << 0u << 0x500000C0u;
}

// These properties take effect by making a new edit window. The text has to be carried over
// exactly, but the selection is not: it starts again at 0 with length 0.
void usrTextWTest::recreationKeepsText()
{
    QFETCH(Setter, setter);
    QFETCH(quint32, exStyle);
    QFETCH(quint32, style);
    // Holds what a text control is likely to lose on the way: a paragraph separator, a no-break
    // space, a character of two UTF-16 units and a line break at the very end.
    const QString text = QStringLiteral("one\r\n\u2029two\u00A0\U0001F600\r\n");
    const auto box = makeBox();
    box->setText(text);
    box->setSelStart(4);
    box->setSelLength(3);
    const EditWindow* const before = box->hText();
    setter(*box);
    QVERIFY(box->hText() != before);
    QCOMPARE(box->hText()->windowStyle(), style);
    QCOMPARE(box->hText()->extendedStyle(), exStyle);
    QCOMPARE(box->Text(), text);
    QCOMPARE(box->SelStart(), 0);
    QCOMPARE(box->SelLength(), 0);
}

// Locking acts on the existing edit window, unlike BorderStyle or ScrollBars, so the pointer must
// stay the same. Keys are typed both locked and unlocked to show that the state really reaches the
// window.
void usrTextWTest::lockedAtOnce()
{
    const auto box = makeBox();
    EditWindow* const before = box->hText();
    box->setLocked(true);
    QCOMPARE(box->hText(), before);
    QVERIFY(box->hText()->isReadOnly());
    QTest::keyClicks(box->hText(), QStringLiteral("abc"));
    QCOMPARE(box->Text(), QString());
    box->setLocked(false);
    QTest::keyClicks(box->hText(), QStringLiteral("abc"));
    QCOMPARE(box->Text(), QStringLiteral("abc"));
}

// A negative length becomes 0, and 0 stands for no limit of the user's own: the edit window then
// gets 0x7FFFFFFE. With 10, the last three of the thirteen typed characters are dropped.
void usrTextWTest::maxLength()
{
    const auto box = makeBox();
    box->setMaxLength(-5);
    QCOMPARE(box->MaxLength(), 0);
    QCOMPARE(box->hText()->limit(), 0x7FFFFFFE);
    box->setMaxLength(10);
    QTest::keyClicks(box->hText(), QStringLiteral("0123456789abc"));
    QCOMPARE(box->Text(), QStringLiteral("0123456789"));
    // The limit survives a re-creation.
    box->setScrollBars(3);
    QCOMPARE(box->hText()->limit(), 10);
}

// Size 10 gives 14 pixels, where the 9 of the input box gives 12. The ruler markers have to be
// measured anew with the size, and a new edit window must get it as well.
void usrTextWTest::fontSize()
{
    const auto box = makeBox();
    box->setFontSize(10);
    QCOMPARE(box->FontSize(), 10.0f);
    QCOMPARE(box->hText()->font().pixelSize(), 14);
    // The markers follow the size of "a", to the nearest pixel (a half to even).
    QCOMPARE(box->shpRuler(0).Width(),
        static_cast<int>(std::lrint(box->surface().TextWidth(QStringLiteral("a")))));
    QCOMPARE(box->shpRuler(1).Height(),
        static_cast<int>(std::lrint(box->surface().TextHeight(QStringLiteral("a")))));
    // The size is used again at a re-creation.
    box->setBorderStyle(1);
    QCOMPARE(box->hText()->font().pixelSize(), 14);
}

void usrTextWTest::selectionPastSixteenBits_data()
{
    QTest::addColumn<qint32>("start");
    QTest::addColumn<qint32>("length");
    QTest::addColumn<qint32>("column");
    QTest::addColumn<qint32>("line");
    QTest::newRow("caret at 40,000") << 40000 << 0 << 5 << 3637;
    QTest::newRow("caret at 70,000") << 70000 << 0 << 8 << 6364;
    QTest::newRow("30,000 to 40,000") << 30000 << 10000 << 4 << 2728;
    QTest::newRow("50,000 characters") << 1001 << 50000 << 1 << 92;
    QTest::newRow("just past 32,767") << 32769 << 1 << 1 << 2980;
    // 5957 * 11 is 65,527, which leaves 9: the caret stands behind the nine digits, and the two
    // characters selected are the CR LF. CR and LF each count as one position.
    QTest::newRow("over 65,535") << 65536 << 2 << 10 << 5958;
}

// The same place is asked for in several ways, by the properties and by the static functions on
// the edit window, and all must agree beyond the range of 16 bits. The text has 109,998
// characters, so every row lies inside it.
void usrTextWTest::selectionPastSixteenBits()
{
    QFETCH(qint32, start);
    QFETCH(qint32, length);
    QFETCH(qint32, column);
    QFETCH(qint32, line);
    const auto box = makeBox();
    box->setText(digitLines(10000));
    box->setSelStart(start);
    box->setSelLength(length);
    QCOMPARE(box->SelStart(), start);
    QCOMPARE(box->SelLength(), length);
    QCOMPARE(usrTextW::GetSelStart(box->hText()), start);
    QCOMPARE(usrTextW::GetLine(box->hText()), line);
    qint32 x = 0;
    qint32 y = 0;
    usrTextW::GetCaretPosition(box->hText(), x, y);
    QCOMPARE(x, column);
    QCOMPARE(y, line);
    QCOMPARE(box->SelText(), box->Text().mid(start, length));
}

// Large texts must go in and come out uncut: 100,000 lines make 1,099,998 characters. The empty
// text and the line count after it show that nothing of the earlier texts stays behind.
void usrTextWTest::wholeTextsAndSelections()
{
    const auto box = makeBox();
    // No cut at 1,048,575 characters.
    const QString big = digitLines(100000);
    QVERIFY(big.size() > 1048576);
    box->setText(big);
    QCOMPARE(box->Text(), big);
    box->SelAll();
    QCOMPARE(box->SelLength(), big.size());
    QCOMPARE(box->SelText(), big);

    box->setText(QString(1000, u'x'));
    box->SelAll();
    QCOMPARE(box->SelLength(), 1000);
    box->setText(QString());
    QCOMPARE(box->Text(), QString());
    box->setText(QStringLiteral("a\r\nb\r\nc"));
    QCOMPARE(box->hText()->lineCount(), 3);
}

void usrTextWTest::caretQueries()
{
    const auto box = makeBox();
    qint32 x = 0;
    qint32 y = 0;
    // Empty: line 1, column 1.
    QCOMPARE(usrTextW::GetLine(box->hText()), 1);
    usrTextW::GetCaretPosition(box->hText(), x, y);
    QCOMPARE(x, 1);
    QCOMPARE(y, 1);

    box->setText(QStringLiteral("first\r\nsecond\r\nthird\r\n"));
    // "first" and CR LF take 7 characters, "second" and CR LF take 8, so "third" starts at 15.
    box->setSelStart(15);
    QCOMPARE(usrTextW::GetLine(box->hText()), 3);
    QCOMPARE(usrTextW::GetLineIndex(box->hText(), 3), 15);
    QCOMPARE(usrTextW::GetTextBoxLineIndex(box->hText(), 2), 15);
    // Line 0 asks for the caret's line.
    QCOMPARE(usrTextW::GetLineIndex(box->hText(), 0), 15);
    // The closing CR LF opens an empty fourth line, index 3. Index 4 is therefore the first that
    // does not exist, and gives -1.
    QCOMPARE(usrTextW::GetTextBoxLineIndex(box->hText(), 4), -1);
    usrTextW::GetCaretPosition(box->hText(), x, y);
    QCOMPARE(x, 1);
    QCOMPARE(y, 3);
    // With a selection the line is the one where it starts.
    box->setSelStart(9);
    box->setSelLength(10);
    QCOMPARE(usrTextW::GetLine(box->hText()), 2);
    usrTextW::GetCaretPosition(box->hText(), x, y);
    QCOMPARE(x, 3);
    QCOMPARE(y, 2);
    // No edit window: the answers of a message to nobody.
    QCOMPARE(usrTextW::GetLine(nullptr), 1);
    QCOMPARE(usrTextW::GetTextBoxLineString(nullptr, 0), QString());
}

// Lines are counted from 0 and come back without their CR LF, whatever their length: one has
// exactly 2048 characters, the next 3003. An empty line and a line past the end both give an empty
// string.
void usrTextWTest::lineStrings()
{
    const QString exact(2048, u'e');
    const QString longer = QString(3000, u'l') + QStringLiteral("end");
    const auto box = makeBox();
    box->setText(QStringLiteral("one\r\n\r\n") + exact + QStringLiteral("\r\n") + longer);
    QCOMPARE(usrTextW::GetTextBoxLineString(box->hText(), 0), QStringLiteral("one"));
    QCOMPARE(usrTextW::GetTextBoxLineString(box->hText(), 1), QString());
    QCOMPARE(usrTextW::GetTextBoxLineString(box->hText(), 2), exact);
    QCOMPARE(usrTextW::GetTextBoxLineString(box->hText(), 3), longer);
    QCOMPARE(usrTextW::GetTextBoxLineString(box->hText(), 4), QString());
}

// Enabled is a property of the control beside QWidget's own state, and the two have to be kept in
// step. Code that knows the box only as a QWidget must have the same effect as the property, while
// a disabled parent must not alter what is stored.
void usrTextWTest::enabledThroughQWidget()
{
    QWidget parent;
    auto* box = new usrTextW(&parent);
    box->ReadProperties(inputBoxBag());
    // QWidget::setEnabled() is not virtual, so a call through this pointer passes by the control's
    // own setter. The control has to notice the change by itself.
    QWidget* base = box;
    QSignalSpy spy(box, &usrTextW::PropertyChanged);

    base->setEnabled(false);
    QVERIFY(!box->Enabled());
    QVERIFY(!box->hText()->isEnabled());
    QCOMPARE(spy.count(), 1);
    box->setEnabled(true);
    QVERIFY(box->Enabled());
    QVERIFY(box->isEnabled());
    QVERIFY(box->hText()->isEnabled());

    // The property alone leaves the control enabled and disables its edit window.
    box->setEnabled(false);
    QVERIFY(box->isEnabled());
    QVERIFY(!box->hText()->isEnabled());
    // Enabled is still false from the property here. Going off and on through QWidget must set it
    // to true again, or the edit window would stay disabled inside an enabled control.
    base->setEnabled(false);
    base->setEnabled(true);
    QVERIFY(box->Enabled());
    QVERIFY(box->hText()->isEnabled());

    // A disabled parent is not the control's own state: nothing is stored for it.
    spy.clear();
    parent.setEnabled(false);
    QVERIFY(!box->isEnabled());
    QVERIFY(box->Enabled());
    parent.setEnabled(true);
    QCOMPARE(spy.count(), 0);
    PropertyBag bag;
    box->WriteProperties(bag);
    QVERIFY(!bag.contains(QStringLiteral("Enabled")));
}

// As with Enabled, QWidget::setFont() is not virtual and passes by the control's setter. A font
// set on the box itself must become its Font; one handed down from the parent must not.
void usrTextWTest::fontThroughQWidget()
{
    QWidget parent;
    auto* box = new usrTextW(&parent);
    box->ReadProperties(inputBoxBag());
    QWidget* base = box;
    QFont serif(QStringLiteral("IPAGothic"));
    serif.setPointSize(14);
    base->setFont(serif);
    QCOMPARE(box->Font(), serif);
    // An inherited font changes nothing stored.
    QFont inherited(QStringLiteral("IPAPGothic"));
    inherited.setPointSize(20);
    auto* other = new usrTextW(&parent);
    other->ReadProperties(inputBoxBag());
    const QFont before = other->Font();
    parent.setFont(inherited);
    QCOMPARE(other->Font(), before);
}

void usrTextWTest::selectingKeepsTheScrollPosition_data()
{
    QTest::addColumn<int>("scrolledTo");
    QTest::addColumn<Setter>("select");
    QTest::addColumn<qint32>("selStart");

    const qint32 line500 = 499 * 11;
    QTest::newRow("sJumpLine down")
        << 0 << Setter([](usrTextW& b) { b.sJumpLine(500); }) << line500;
    QTest::newRow("sJumpLine up") << 600 << Setter([](usrTextW& b) { b.sJumpLine(5); }) << 44;
    QTest::newRow("SelStart") << 0 << Setter([=](usrTextW& b) { b.setSelStart(line500); })
                              << line500;
    QTest::newRow("SelLength") << 0 << Setter([](usrTextW& b) { b.setSelLength(800 * 11); }) << 0;
    QTest::newRow("SelAll") << 0 << Setter([](usrTextW& b) { b.SelAll(); }) << 0;
    QTest::newRow("SelAll scrolled") << 300 << Setter([](usrTextW& b) { b.SelAll(); }) << 0;
}

// Selecting from code must not move the view, even when the caret ends up far outside it.
void usrTextWTest::selectingKeepsTheScrollPosition()
{
    QFETCH(int, scrolledTo);
    QFETCH(Setter, select);
    QFETCH(qint32, selStart);
    const auto box = makeBox();
    box->setText(digitLines(1000));
    // The scroll bar has its real range only once the window is laid out. The check after
    // setValue() shows that the position was accepted and not cut to a smaller range.
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QScrollBar* bar = box->hText()->verticalScrollBar();
    bar->setValue(scrolledTo);
    QCOMPARE(bar->value(), scrolledTo);
    select(*box);
    QCOMPARE(box->SelStart(), selStart);
    // Scrolling may be put off to a later event, so the events are worked through before the bar
    // is read again.
    QApplication::processEvents();
    QCOMPARE(bar->value(), scrolledTo);
}

void usrTextWTest::jumpLine()
{
    const auto box = makeBox();
    box->setText(QStringLiteral("first\r\nsecond\r\nthird"));
    box->setSelStart(2);
    box->setSelLength(3);
    QSignalSpy spy(box.get(), &usrTextW::PropertyChanged);
    box->sJumpLine(0);
    box->sJumpLine(-3);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(box->SelStart(), 2);
    QCOMPARE(box->SelLength(), 3);
    box->sJumpLine(2);
    QCOMPARE(box->SelStart(), 7);
    QCOMPARE(box->SelLength(), 0);
    // Past the last line: the selection goes, the caret stays.
    box->setSelLength(4);
    box->sJumpLine(9);
    QCOMPARE(box->SelLength(), 0);
}

// The length counts bytes in a Japanese double-byte code page, not characters: "abc" takes 3 and
// each hiragana 2. So 5 gives "abcあ", and 6 gives the same, as half of the next character is
// dropped. A half-width katakana takes 1, and the emoji becomes a single "?".
void usrTextWTest::uzLeft_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("length");
    QTest::addColumn<QString>("expected");
    const QString abc = QStringLiteral("abcあいう");
    QTest::newRow("three letters and one hiragana") << abc << 5 << QStringLiteral("abcあ");
    QTest::newRow("cut inside a double-byte character") << abc << 6 << QStringLiteral("abcあ");
    QTest::newRow("cut after the letters") << abc << 4 << QStringLiteral("abc");
    QTest::newRow("nothing") << abc << 0 << QString();
    QTest::newRow("more than the text") << abc << 100 << abc;
    QTest::newRow("half-width katakana") << QStringLiteral("ｱｲｳ") << 2 << QStringLiteral("ｱｲ");
    QTest::newRow("outside the code page")
        << QStringLiteral("\U0001F600a") << 2 << QStringLiteral("?a");
}

// A negative length raises error 5 whatever the text, so the check is repeated for each row.
void usrTextWTest::uzLeft()
{
    QFETCH(QString, text);
    QFETCH(qint32, length);
    QFETCH(QString, expected);
    QCOMPARE(usrTextW::UzLeft(text, length), expected);
    QCOMPARE(errorNumber([&] { usrTextW::UzLeft(text, -1); }), 5);
}

void usrTextWTest::ctrlASelectsAll_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("multi-line") << true;
    QTest::newRow("single-line") << false;
}

// Ctrl+A has to work in both kinds of edit window, and again while Ctrl is still held down. Once
// Ctrl is released, "a" must be typed as a plain letter: End first drops the selection, which the
// letter would otherwise replace.
void usrTextWTest::ctrlASelectsAll()
{
    QFETCH(bool, multiLine);
    PropertyBag bag;
    bag.writeProperty(QStringLiteral("MultiLine"), multiLine, false);
    const auto box = makeBox(bag);
    box->setText(QStringLiteral("hello world"));
    EditWindow* edit = box->hText();
    QTest::keyPress(edit, Qt::Key_Control);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->SelLength(), 11);
    box->setSelStart(3);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->SelStart(), 0);
    QCOMPARE(box->SelLength(), 11);
    QTest::keyRelease(edit, Qt::Key_Control);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("a"));
    QCOMPARE(box->Text(), QStringLiteral("hello worlda"));
}

// AddText() puts its text in place of the selection, or at the caret when nothing is selected.
// Positions 1 and 2 of "abcdef" hold "bc", so "X" gives "aXdef", and a single undo must bring both
// letters back.
void usrTextWTest::addTextReplacesSelection()
{
    const auto box = makeBox();
    box->setText(QStringLiteral("abcdef"));
    box->setSelStart(6);
    box->AddText(QStringLiteral("\r\nnext"));
    QCOMPARE(box->Text(), QStringLiteral("abcdef\r\nnext"));
    box->setSelStart(1);
    box->setSelLength(2);
    box->AddText(QStringLiteral("X"));
    QCOMPARE(box->Text(), QStringLiteral("aXdef\r\nnext"));
    box->hText()->undo();
    QCOMPARE(box->Text(), QStringLiteral("abcdef\r\nnext"));
}

// Focus given to the box belongs to the edit window inside it. The window is activated first, as a
// widget has the keyboard focus only in the active window, and the checks keep trying because
// focus may arrive with a later event.
void usrTextWTest::focusGoesToEditWindow()
{
    const auto box = makeBox();
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    box->activateWindow();
    box->setFocus();
    QTRY_VERIFY(box->hText()->hasFocus());
    // A re-creation of the focused edit window keeps the focus in the box.
    box->setBorderStyle(1);
    QTRY_VERIFY(box->hText()->hasFocus());
}

// The last row has a character outside the 16-bit range, which is two units in a QString, and a
// no-break space; neither may be split or replaced on the way.
void usrTextWTest::inputMethodCommitArrivesWhole_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("kanji into empty box") << QString() << QStringLiteral("やまだ")
                                          << QStringLiteral("山田") << QStringLiteral("山田");
    QTest::newRow("after a line") << QStringLiteral("a\r\n") << QStringLiteral("たろう")
                                  << QStringLiteral("太郎") << QStringLiteral("a\r\n太郎");
    QTest::newRow("astral and no-break space")
        << QString() << QStringLiteral("x") << QStringLiteral("𠮷\u00A0野")
        << QStringLiteral("𠮷\u00A0野");
}

// Text composed in an input method reaches the box whole once committed; the preedit alone
// leaves no trace.
void usrTextWTest::inputMethodCommitArrivesWhole()
{
    QFETCH(QString, before);
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    QFETCH(QString, expected);
    const auto box = makeBox();
    box->setText(before);
    EditWindow* edit = box->hText();
    // Sizes are in UTF-16 units and CR LF counts as two, as in the edit window: "a\r\n" puts the
    // caret at 3, the start of the second line.
    const auto end = static_cast<qint32>(before.size());
    edit->setSelection(end, end);

    QInputMethodEvent composing(preedit, {});
    QCoreApplication::sendEvent(edit, &composing);
    QCOMPARE(box->Text(), before);

    QInputMethodEvent committing;
    committing.setCommitString(commit);
    QCoreApplication::sendEvent(edit, &committing);
    QCOMPARE(box->Text(), expected);
}

// Every sequence is tried set from code and committed by an input method, as the two reach the
// edit window by different ways. The last text puts all of them side by side, where the borders
// between sequences have to be found too.
void usrTextWTest::emojiDrawnWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typed");
    for (const bool typed : { false, true }) {
        const char* how = typed ? ", typed" : "";
        QTest::addRow("family (ZWJ)%s", how) << QStringLiteral("👨‍👩‍👧") << typed;
        QTest::addRow("flag%s", how) << QStringLiteral("🇯🇵") << typed;
        QTest::addRow("skin tone%s", how) << QStringLiteral("👍🏽") << typed;
        QTest::addRow("keycap%s", how) << QStringLiteral("#️⃣") << typed;
        QTest::addRow("text heart with U+FE0F%s", how) << QStringLiteral("❤️") << typed;
        QTest::addRow("all in a row%s", how)
            << QStringLiteral("👨‍👩‍👧🇯🇵👍🏽#️⃣❤️") << typed;
    }
}

// Each emoji sequence shows as the colour emoji font draws it, whole, as it shows in a plain
// text editor set in that font.
void usrTextWTest::emojiDrawnWhole()
{
    QFETCH(QString, text);
    QFETCH(bool, typed);
    const QString family = emojiFontFamily();
    // Without a colour emoji font there is nothing to compare with, so the test is skipped rather
    // than failed.
    if (family.isEmpty())
        QSKIP("no colour emoji font is installed");
    const auto box = makeBox();
    box->show();
    EditWindow* edit = box->hText();
    if (typed) {
        box->setText(QStringLiteral("abc"));
        // An end of -1 stands for the end of the text, so the commit replaces the whole "abc"; the
        // check of Text() below depends on it.
        edit->setSelection(0, -1);
        QInputMethodEvent committing;
        committing.setCommitString(text);
        QCoreApplication::sendEvent(edit, &committing);
        QCOMPARE(box->Text(), text);
    } else {
        box->setText(text);
    }
    // A caret would count as ink and widen the picture; it is hidden in both editors.
    edit->setCursorWidth(0);

    QPlainTextEdit bare;
    QFont font(family);
    font.setPixelSize(edit->font().pixelSize());
    bare.setFont(font);
    bare.setFrameStyle(QFrame::NoFrame);
    bare.setCursorWidth(0);
    bare.setPlainText(text);
    // The same size and the same pixel height of the font, so that both editors have equal room
    // and draw at an equal scale.
    bare.resize(edit->size());
    bare.show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QVERIFY(QTest::qWaitForWindowExposed(&bare));

    const QImage shown = inkOf(edit->viewport()->grab().toImage());
    const QImage expected = inkOf(bare.viewport()->grab().toImage());
    // A sequence that falls apart into its parts is usually wider, so the size shows it first.
    // Equal sizes are also what differingPixels() needs.
    QCOMPARE(shown.size(), expected.size());
    // At most one pixel in fifty may differ, which is 2 percent: for a picture of 100 by 40, 80 of
    // its 4000 pixels.
    QVERIFY2(differingPixels(shown, expected) * 50 <= shown.width() * shown.height(),
        qPrintable(QStringLiteral("%1 of %2 pixels differ")
                       .arg(differingPixels(shown, expected))
                       .arg(shown.width() * shown.height())));
}

// Makes main() with a QApplication, which the widgets need, and runs the slots of the class. The
// .moc file included after it is there because a Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(usrTextWTest)
#include "usrTextWTest.moc"
