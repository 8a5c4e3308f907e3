// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Big and odd pastes into the real window: every command completes, and the encoded results are
// exactly the encoder's.
#include "RobustSupport.h"
#include "WindowFixture.h"
#include "WindowTestMain.h"

#include "EditWindow.h"
#include "PreviewHost.h"
#include "TextBox.h"
#include "usrTextW.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>
#include <optional>

using namespace entiform;

namespace {

// The engine may take long for the biggest texts, more so in a sanitizer build.
constexpr int kEngineWait = 600000;

const QString kSentinel = QStringLiteral("clipboard before");

QString clipboard() { return QGuiApplication::clipboard()->text(); }
void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

enum class Kind { FiftyMiB, OneMiB, Nuls, LoneSurrogates, LongLine };

// What copy from the preview is checked against.
enum class Preview {
    NotWaited, // the engine takes too long to lay out the text; only the window is checked
    Plain, // the text with LF breaks
    WithoutNul, // the same without NUL characters, which the HTML parser drops
    Any, // something arrives
};

// Lines with CR LF breaks, up to a size in UTF-8 bytes: mostly Latin, as the engine lays out
// other scripts far more slowly, and one line of other scripts in every 64.
QString lines(qsizetype utf8Bytes)
{
    QString block;
    for (int i = 0; i < 63; ++i)
        block += QStringLiteral("Entiform %1 info@example.jp\tYamada Taro\r\n").arg(i);
    block += QString::fromUtf8("山田 太郎 ｶﾀｶﾅ 한국어 Ελληνικά 😀🀄 é\r\n");
    const qsizetype blockBytes = block.toUtf8().size();
    QString text;
    text.reserve((utf8Bytes / blockBytes + 1) * block.size());
    for (qsizetype bytes = 0; bytes < utf8Bytes; bytes += blockBytes)
        text += block;
    return text;
}

QString withNuls()
{
    QString text = QString(QChar(0)) + QStringLiteral("a") + QChar(0) + QStringLiteral("\r\n");
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("x") + QChar(0) + QString::fromUtf8("あ") + QChar(0) + QChar(0)
            + (i % 7 == 0 ? QStringLiteral("\r\n") : QString());
    return text + QChar(0);
}

QString loneSurrogates()
{
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    QString text = QString(low) + QStringLiteral("a"); // a low one first of all
    for (int i = 0; i < 5000; ++i) {
        text += high; // alone
        text += QStringLiteral("b");
        text += low; // alone
        text += low; // the reversed pair
        text += high;
        text += QString::fromUtf8("😀"); // a well-formed pair next to them
        text += QChar(0xDBFF);
        text += QChar(0xDFFF);
        text += (i % 100 == 0 ? QStringLiteral("\r\n") : QString(QChar(0xDC00)));
    }
    return text + high; // and a high one last
}

// One line of ten million units without a space: Latin letters and digits, and at the end of
// every MiB of units a Japanese character and a pair whose halves lie on either side of it.
// (The engine lays out runs of other scripts far more slowly, so there are few of them.)
QString longLine()
{
    constexpr qsizetype length = 10000000;
    constexpr qsizetype mebi = qsizetype(1) << 20;
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        text[i] = QLatin1Char("abcdefghijklmnopqrstuvwxyz0123456789"[i % 36]);
    const QString marks = QString::fromUtf8("あ😀");
    for (qsizetype end = mebi; end < length; end += mebi)
        text.replace(end - 2, marks.size(), marks);
    text.replace(0, marks.size(), marks);
    return text;
}

QString makeInput(Kind kind)
{
    switch (kind) {
    case Kind::FiftyMiB:
        return lines(qsizetype(50) << 20);
    case Kind::OneMiB:
        return lines(qsizetype(1) << 20);
    case Kind::Nuls:
        return withNuls();
    case Kind::LoneSurrogates:
        return loneSurrogates();
    case Kind::LongLine:
        return longLine();
    }
    return {};
}

// What the pane's body holds for a text without markup, as the engine serializes it: the HTML
// parser makes each CR LF a LF, and drops NUL characters.
std::optional<QString> rendered(QString text, Preview preview)
{
    switch (preview) {
    case Preview::Plain:
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    case Preview::WithoutNul:
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).remove(QChar(0));
    case Preview::NotWaited:
    case Preview::Any:
        break;
    }
    return std::nullopt;
}

class StepTimer {
public:
    void step(const char* name)
    {
        qInfo("%s: %lld ms", name, static_cast<long long>(m_timer.restart()));
    }

private:
    QElapsedTimer m_timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
};

} // namespace

class BigInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyCommand_data();
    void everyCommand();

private:
    [[nodiscard]] bool paste(WindowFixture& f, const QString& text); // false without an edit window
    void encodeAndCopy(WindowFixture& f, Qt::Key key, const QString& expected);
    void popupItem(WindowFixture& f, int button, int item, const QString& expected);
    void previewAndCopy(WindowFixture& f, const QString& decimal, Preview preview,
        const std::optional<QString>& expected);
    void exportPng(WindowFixture& f, bool pictureFits);

    QTemporaryDir m_pngFolder;
};

void BigInputTest::initTestCase() { QVERIFY(m_pngFolder.isValid()); }

void BigInputTest::everyCommand_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("lineBreaks"); // the "<br>" option
    QTest::addColumn<int>("preview");
    QTest::addColumn<bool>("pictureFits"); // else F6 reports that the text is too large

    QTest::newRow("50 MiB") << int(Kind::FiftyMiB) << true << int(Preview::NotWaited) << false;
    QTest::newRow("1 MiB") << int(Kind::OneMiB) << false << int(Preview::Plain) << false;
    QTest::newRow("NUL characters")
        << int(Kind::Nuls) << false << int(Preview::WithoutNul) << false;
    QTest::newRow("lone surrogates")
        << int(Kind::LoneSurrogates) << true << int(Preview::Plain) << true;
    QTest::newRow("one line of 10 million")
        << int(Kind::LongLine) << false << int(Preview::Plain) << false;
}

void BigInputTest::everyCommand()
{
    QFETCH(int, kind);
    QFETCH(bool, lineBreaks);
    QFETCH(int, preview);
    QFETCH(bool, pictureFits);

    ModalCloser closer;
    StepTimer timer;
    WindowFixture f;
    f.show();
    if (lineBreaks)
        f.item(QStringLiteral("mnuOptionItem2"))->trigger();
    QString text;
    {
        const QString input = makeInput(Kind(kind));
        timer.step("made the input");
        QVERIFY(paste(f, input));
        timer.step("paste");
        text = f.txtW()->Text();
        QVERIFY2(difference(text, input).isEmpty(), qPrintable(difference(text, input)));
    }

    // Expected texts are made one at a time and dropped: the biggest are a gigabyte each.
    encodeAndCopy(f, Qt::Key_F1, encoded(text, 10, lineBreaks));
    timer.step("F1 and copy");
    if (QTest::currentTestFailed())
        return;
    encodeAndCopy(f, Qt::Key_F2, encoded(text, 16, lineBreaks));
    timer.step("F2 and copy");
    if (QTest::currentTestFailed())
        return;

    // The two items of the popup from each button, and the hidden two through their handler.
    for (int item = 1; item <= 4; ++item) {
        const int button = (item - 1) % 2;
        const std::int16_t radix = button == 0 ? 10 : 16;
        f.txt()->setText(QString());
        popupItem(
            f, button, item, wrapped(encoded(text, radix, lineBreaks), std::int16_t(item), radix));
        if (QTest::currentTestFailed())
            return;
    }
    f.txt()->setText(QString());
    timer.step("popup items");

    previewAndCopy(
        f, encoded(text, 10, lineBreaks), Preview(preview), rendered(text, Preview(preview)));
    timer.step("F3 and copy");
    if (QTest::currentTestFailed())
        return;

    exportPng(f, pictureFits);
    timer.step("F6");
    if (QTest::currentTestFailed())
        return;

    f.keyClick(Qt::Key_F5);
    timer.step("F5");
    QCOMPARE(f.txtW()->Text(), QString());
    QCOMPARE(f.txt()->Text(), QString());

    // Still at work afterwards.
    f.txtW()->setText(QStringLiteral("a"));
    f.keyClick(Qt::Key_F1);
    QCOMPARE(f.txt()->Text(), QStringLiteral("&#97;"));
    const QStringList boxes = closer.texts();
    if (pictureFits)
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'\n')));
    else
        QVERIFY2(boxes.size() == 1 && boxes.first().contains(QStringLiteral("収まらない")),
            qPrintable(boxes.join(u'\n')));
}

bool BigInputTest::paste(WindowFixture& f, const QString& text)
{
    EditWindow* edit = f.txtW()->hText();
    if (!edit)
        return false;
    setClipboard(text);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    setClipboard(kSentinel);
    return true;
}

void BigInputTest::encodeAndCopy(WindowFixture& f, Qt::Key key, const QString& expected)
{
    f.keyClick(key);
    QVERIFY(!f.txt()->isHidden());
    const QString shown = f.txt()->Text();
    QVERIFY2(difference(shown, expected).isEmpty(), qPrintable(difference(shown, expected)));
    setClipboard(kSentinel);
    f.keyClick(Qt::Key_F4);
    const QString copied = clipboard();
    QVERIFY2(difference(copied, expected).isEmpty(), qPrintable(difference(copied, expected)));
    setClipboard(kSentinel);
}

void BigInputTest::popupItem(WindowFixture& f, int button, int item, const QString& expected)
{
    QMenu* pop = f.menu(QStringLiteral("mnuPop"));
    QVERIFY(pop);
    QTest::mouseClick(f.cmd(button), Qt::RightButton);
    QTRY_VERIFY(pop->isVisible());
    QAction* action = f.item(QStringLiteral("mnuPopItem%1").arg(item));
    QVERIFY(action);
    if (action->isVisible()) {
        QTest::mouseClick(pop, Qt::LeftButton, {}, pop->actionGeometry(action).center());
    } else {
        pop->hide();
        action->trigger();
    }
    QTRY_VERIFY(!pop->isVisible());
    const QString shown = f.txt()->Text();
    QVERIFY2(difference(shown, expected).isEmpty(),
        qPrintable(QStringLiteral("item %1: ").arg(item) + difference(shown, expected)));
}

void BigInputTest::previewAndCopy(WindowFixture& f, const QString& decimal, Preview preview,
    const std::optional<QString>& expected)
{
    f.keyClick(Qt::Key_F3);
    QVERIFY(f.txt()->isHidden());
    QVERIFY(!f.wb()->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(f.wb()->hasDocument(), kEngineWait);
    // The window answers while the engine lays the text out.
    f.keyClick(Qt::Key_F1);
    QVERIFY(f.wb()->isHidden());
    QVERIFY2(difference(f.txt()->Text(), decimal).isEmpty(), "F1 after F3");
    f.keyClick(Qt::Key_F3);
    QVERIFY(!f.wb()->isHidden());
    setClipboard(kSentinel);
    f.keyClick(Qt::Key_F4);
    if (preview == Preview::NotWaited)
        return;
    QTRY_VERIFY_WITH_TIMEOUT(clipboard() != kSentinel, kEngineWait);
    if (expected) {
        const QString copied = clipboard();
        QVERIFY2(
            difference(copied, *expected).isEmpty(), qPrintable(difference(copied, *expected)));
    }
    setClipboard(kSentinel);
}

void BigInputTest::exportPng(WindowFixture& f, bool pictureFits)
{
    const QString file = m_pngFolder.filePath(QStringLiteral("address.png"));
    QFile::remove(file);
    {
        CurrentFolder here(m_pngFolder.path());
        QVERIFY(here.ok());
        f.keyClick(Qt::Key_F6);
    }
    if (!pictureFits) {
        QVERIFY(!QFile::exists(file)); // a picture that would be cut is not written
        return;
    }
    const QImage png(file);
    QVERIFY(!png.isNull());
    QVERIFY(png.hasAlphaChannel());
}

ENTIFORM_WINDOW_TEST_MAIN(BigInputTest)
#include "BigInputTest.moc"
