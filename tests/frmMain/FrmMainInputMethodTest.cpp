// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
//
// The window with a real Japanese input method (fcitx5 with mozc), keys typed on the X server:
// a command key the input method takes for itself does not run the command, and a text replaced
// while a composition is open leaves no composition behind. Run by input-method-session.sh.
#include "WindowFixture.h"
#include "WindowTestMain.h"

#include "TextBox.h"
#include "usrTextW.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextLayout>

using namespace entiform;
using namespace Qt::StringLiterals;

namespace {

constexpr int kWait = 20000; // ms for the input method's round trips

// Runs a tool to its end; false when it fails. Its output goes to out.
bool run(const QString& program, const QStringList& args, QString* out = nullptr)
{
    QProcess p;
    p.start(program, args);
    const bool ok
        = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return ok;
}

// Keys through the X server, so that they pass the input method as a user's keys do.
bool xdotool(const QStringList& args) { return run(u"xdotool"_s, args); }

// Switches the input method on for the focused window (2: active).
bool activateInputMethod()
{
    return QTest::qWaitFor(
        [] {
            QString state;
            if (run(u"fcitx5-remote"_s, {}, &state) && state == u"2")
                return true;
            run(u"fcitx5-remote"_s, { u"-o"_s });
            return false;
        },
        kWait);
}

// The composition the input method shows in the box, not yet part of its text.
QString preedit(const usrTextW* box)
{
    const auto* edit = qobject_cast<const QPlainTextEdit*>(box->focusProxy());
    if (!edit)
        return u"no edit window"_s;
    const QTextLayout* layout = edit->textCursor().block().layout();
    return layout ? layout->preeditAreaText() : QString();
}

} // namespace

class FrmMainInputMethodTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void commandKeyTakenByTheInputMethod();
    void clearEndsTheComposition();

private:
    // Types romaji into the focused input box and waits for its composition.
    bool compose(const WindowFixture& f, const QString& romaji, const QString& shown);

    QString m_previousFolder;
};

void FrmMainInputMethodTest::initTestCase()
{
    if (qgetenv("QT_IM_MODULE") != "fcitx" || QGuiApplication::platformName() != u"xcb")
        QSKIP("needs fcitx5 on an X server: run under input-method-session.sh");
}

void FrmMainInputMethodTest::init()
{
    // F6 writes its picture into the current folder.
    m_previousFolder = QDir::currentPath();
}

void FrmMainInputMethodTest::cleanup() { QDir::setCurrent(m_previousFolder); }

bool FrmMainInputMethodTest::compose(
    const WindowFixture& f, const QString& romaji, const QString& shown)
{
    f.txtW()->setFocus();
    if (!QTest::qWaitFor([&] { return f.txtW()->focusProxy()->hasFocus(); }, kWait))
        return false;
    if (!activateInputMethod())
        return false;
    if (!xdotool({ u"type"_s, u"--delay"_s, u"50"_s, romaji }))
        return false;
    if (!QTest::qWaitFor([&] { return preedit(f.txtW()) == shown; }, kWait)) {
        qWarning("composition: %s, text: %s", qPrintable(preedit(f.txtW())),
            qPrintable(f.txtW()->Text()));
        return false;
    }
    return true;
}

void FrmMainInputMethodTest::commandKeyTakenByTheInputMethod()
{
    WindowFixture f;
    f.show();
    QVERIFY(QDir::setCurrent(f.folder()));
    f.txtW()->setText(u"x"_s);
    f.txtW()->setSelStart(1);
    QVERIFY(compose(f, u"aiu"_s, u"あいう"_s));
    // mozc takes F6 (to hiragana) and passes its release on: no picture is written.
    QVERIFY(xdotool({ u"key"_s, u"F6"_s }));
    // Return commits; once the text shows it, the F6 before it has been handled.
    QVERIFY(xdotool({ u"key"_s, u"Return"_s }));
    QTRY_COMPARE_WITH_TIMEOUT(f.txtW()->Text(), u"xあいう"_s, kWait);
    QVERIFY(!QFile::exists(u"address.png"_s));
    // Without a composition F6 reaches the window and writes it.
    QVERIFY(xdotool({ u"key"_s, u"F6"_s }));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(u"address.png"_s), kWait);
}

void FrmMainInputMethodTest::clearEndsTheComposition()
{
    WindowFixture f;
    f.show();
    QVERIFY(compose(f, u"aiu"_s, u"あいう"_s));
    f.txt()->setText(u"result"_s);
    // mozc takes F5 as well while it composes: the command does not run.
    QVERIFY(xdotool({ u"key"_s, u"F5"_s }));
    QVERIFY(xdotool({ u"key"_s, u"F1"_s }));
    // Keys after them show that they have been handled.
    QVERIFY(compose(f, u"ka"_s, u"あいうか"_s));
    QCOMPARE(f.txt()->Text(), u"result"_s);
    // The clear as a key that reaches the window runs it: no composition is left behind.
    f.window()->cmd_Click(4);
    QCOMPARE(f.txt()->Text(), QString());
    QCOMPARE(f.txtW()->Text(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(preedit(f.txtW()), QString(), kWait);
    // Return has nothing to commit: it breaks the line of the empty box.
    QVERIFY(xdotool({ u"key"_s, u"Return"_s }));
    QTRY_VERIFY_WITH_TIMEOUT(!f.txtW()->Text().isEmpty(), kWait);
    QCOMPARE(f.txtW()->Text(), u"\r\n"_s);
    // Typing goes on as usual.
    QVERIFY(compose(f, u"ka"_s, u"か"_s));
}

ENTIFORM_WINDOW_TEST_MAIN(FrmMainInputMethodTest)
#include "FrmMainInputMethodTest.moc"
