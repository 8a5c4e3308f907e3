// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The commands that involve the preview pane; the engine answers asynchronously.
#include "PaneAccess.h"
#include "WindowFixture.h"
#include "WindowTestMain.h"

#include "PreviewHost.h"
#include "PreviewPane.h"
#include "TextBox.h"
#include "usrTextW.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace entiform;

namespace {

const QString kSentinel = QStringLiteral("clipboard before");

QString clipboard() { return QGuiApplication::clipboard()->text(); }

// The body of the pane's document as the engine serializes it, once the engine has answered.
QString bodyNow(PreviewHost* wb)
{
    auto body = std::make_shared<std::optional<QString>>();
    wb->readBodyHtml([body](const QString& html) { *body = html; });
    (void)QTest::qWaitFor([&body] { return body->has_value(); }, 10000);
    return body->value_or(QStringLiteral("(no answer)"));
}

// Every address the desktop is asked to open, through Qt (a handler for each scheme of the test)
// and through the desktop's opener program (a stand-in for xdg-open first in PATH).
class UrlOpenerLog : public QObject {
    Q_OBJECT
public:
    explicit UrlOpenerLog(const QStringList& schemes)
        : m_schemes(schemes)
    {
        const QString opener = m_folder.filePath(QStringLiteral("xdg-open"));
        QFile script(opener);
        if (script.open(QIODevice::WriteOnly))
            script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1'\n")
                             .arg(logPath())
                             .toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + qgetenv("PATH"));
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        for (const QString& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "opened");
    }
    ~UrlOpenerLog() override
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    // Both logs: what the handlers saw, then what the opener program was started with.
    QStringList calls() const
    {
        QStringList all = m_opened;
        QFile log(logPath());
        if (log.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
        return all;
    }

public slots:
    void opened(const QUrl& url) { m_opened += url.toString(); }

private:
    QString logPath() const { return m_folder.filePath(QStringLiteral("opened.log")); }

    QTemporaryDir m_folder;
    QStringList m_schemes;
    QStringList m_opened;
};

// Processor time a process has used so far, in seconds; -1 when it cannot be read.
double processorSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which may hold spaces: utime and stime are 14 and 15.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Shows the text with F3 and waits until the pane's document holds it.
bool showPreview(WindowFixture& f, const QString& html)
{
    f.txtW()->setText(html);
    f.keyClick(Qt::Key_F3);
    return QTest::qWaitFor([&f] { return f.wb()->hasDocument(); }, 30000)
        && QTest::qWaitFor([&] { return !bodyNow(f.wb()).isEmpty(); }, 30000);
}

} // namespace

class FrmMainPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void showThenEncode();
    void copyFromPreview_data();
    void copyFromPreview();
    void copyWhileLoading_data();
    void copyWhileLoading();
    void clearKeepsPaneOnView();
    void popupHidesPane();
    void onlyClickedMailLinksLeaveThePane();
    void pageCannotReloadThePane_data();
    void pageCannotReloadThePane();
    void clearAfterLargePreviewFreesTheEngine_data();
    void clearAfterLargePreviewFreesTheEngine();
};

void FrmMainPreviewTest::showThenEncode()
{
    WindowFixture f;
    f.show();
    QVERIFY(!f.wb()->hasDocument());
    QVERIFY(!f.wb()->pane()); // the engine starts with the first preview
    f.txtW()->setText(QStringLiteral("&#12354;&#x3042;<b>b</b>"));
    f.keyClick(Qt::Key_F3);
    QVERIFY(f.txt()->isHidden());
    QVERIFY(!f.wb()->isHidden());
    QVERIFY(f.wb()->pane());
    QTRY_VERIFY(f.wb()->hasDocument());
    QTRY_COMPARE(bodyNow(f.wb()), QStringLiteral("ああ<b>b</b>"));

    f.keyClick(Qt::Key_F1);
    QVERIFY(f.wb()->isHidden());
    QVERIFY(!f.txt()->isHidden());
    QVERIFY(f.txt()->Text().startsWith(QStringLiteral("&#38;&#35;")));
}

void FrmMainPreviewTest::copyFromPreview_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("encodeAfter");
    QTest::addColumn<QString>("rendered"); // the pane's body before the copy
    QTest::addColumn<QString>("expected"); // the clipboard after it

    QTest::newRow("markup") << QStringLiteral("<b>x</b>&#x41;") << false
                            << QStringLiteral("<b>x</b>A") << QStringLiteral("<b>x</b>A");
    QTest::newRow("empty input") << QString() << false << QString() << kSentinel;
    QTest::newRow("encoded afterwards")
        << QStringLiteral("a") << true << QString() << QStringLiteral("&#97;");
}

void FrmMainPreviewTest::copyFromPreview()
{
    QFETCH(QString, input);
    QFETCH(bool, encodeAfter);
    QFETCH(QString, rendered);
    QFETCH(QString, expected);

    WindowFixture f;
    f.show();
    // The output box holds an earlier result; with the pane on view it is not looked at.
    f.txtW()->setText(QStringLiteral("z"));
    f.keyClick(Qt::Key_F1);
    f.txtW()->setText(input);
    f.keyClick(Qt::Key_F3);
    QTRY_VERIFY(f.wb()->hasDocument());
    if (encodeAfter)
        f.keyClick(Qt::Key_F1);
    else
        QTRY_COMPARE(bodyNow(f.wb()), rendered);
    QGuiApplication::clipboard()->setText(kSentinel);
    f.keyClick(Qt::Key_F4);
    if (expected == kSentinel) {
        // Nothing may arrive: the answer to a read queued after the copy's comes after it.
        bodyNow(f.wb());
        QCOMPARE(clipboard(), kSentinel);
    } else {
        QTRY_COMPARE(clipboard(), expected);
    }
}

void FrmMainPreviewTest::copyWhileLoading_data()
{
    QTest::addColumn<QString>("input");
    // "10進変換" right after the copy, with the hidden pane letting its document go (as while an
    // assistive technology listens).
    QTest::addColumn<bool>("encodeAtOnce");
    QTest::addColumn<QString>("expected"); // the clipboard once the document is there

    QTest::newRow("markup") << QStringLiteral("<b>x</b>&#x41;") << false
                            << QStringLiteral("<b>x</b>A");
    QTest::newRow("empty input") << QString() << false << kSentinel;
    QTest::newRow("markup, encoded at once")
        << QStringLiteral("<b>x</b>&#x41;") << true << QStringLiteral("<b>x</b>A");
}

// "コピー" right after the first "文字変換": the pane is still loading its document.
void FrmMainPreviewTest::copyWhileLoading()
{
    QFETCH(QString, input);
    QFETCH(bool, encodeAtOnce);
    QFETCH(QString, expected);

    WindowFixture f;
    f.show();
    QGuiApplication::clipboard()->setText(kSentinel);
    f.txtW()->setText(input);
    f.keyClick(Qt::Key_F3);
    QVERIFY(paneOf(f));
    paneOf(f)->setReleaseOnEveryHide(encodeAtOnce);
    const QPointer<QWebEnginePage> page = paneOf(f)->view()->page();
    f.keyClick(Qt::Key_F4);
    if (encodeAtOnce)
        f.keyClick(Qt::Key_F1);
    QVERIFY(!f.wb()->hasDocument());
    QTRY_VERIFY_WITH_TIMEOUT(f.wb()->hasDocument(), 30000);
    // A read asked for after the copy's is answered after it.
    bodyNow(f.wb());
    QCOMPARE(clipboard(), expected);
    if (!encodeAtOnce)
        return;
    QVERIFY(f.txt()->Text().startsWith(QStringLiteral("&#60;&#98;&#62;&#120;")));
    f.keyClick(Qt::Key_F3);
    QTRY_COMPARE_WITH_TIMEOUT(bodyNow(f.wb()), expected, 30000);
    QVERIFY(!page); // shown again in the fresh page
}

void FrmMainPreviewTest::clearKeepsPaneOnView()
{
    WindowFixture f;
    f.show();
    f.txtW()->setText(QStringLiteral("abc"));
    f.keyClick(Qt::Key_F3);
    QTRY_VERIFY(f.wb()->hasDocument());
    QTRY_COMPARE(bodyNow(f.wb()), QStringLiteral("abc"));
    f.keyClick(Qt::Key_F5);
    QVERIFY(!f.wb()->isHidden());
    QVERIFY(f.txt()->isHidden());
    QCOMPARE(f.txtW()->Text(), QString());
    QTRY_COMPARE(bodyNow(f.wb()), QString());
}

void FrmMainPreviewTest::popupHidesPane()
{
    WindowFixture f;
    f.show();
    f.txtW()->setText(QStringLiteral("a"));
    f.keyClick(Qt::Key_F3);
    QTest::mouseClick(f.cmd(1), Qt::RightButton);
    QMenu* pop = f.menu(QStringLiteral("mnuPop"));
    QVERIFY(pop->isVisible());
    QAction* link = f.item(QStringLiteral("mnuPopItem1"));
    QTest::mouseClick(pop, Qt::LeftButton, {}, pop->actionGeometry(link).center());
    QTRY_VERIFY(!pop->isVisible());
    QVERIFY(f.wb()->isHidden());
    QVERIFY(!f.txt()->isHidden());
    QCOMPARE(f.txt()->Text(), QStringLiteral("<a href=\"&#x61;\">&#x61;</a>"));
}

void FrmMainPreviewTest::onlyClickedMailLinksLeaveThePane()
{
    // Schemes the engine loads itself, schemes it would hand to the desktop, a custom one.
    const QStringList addresses = {
        QStringLiteral("mailto:info@example.jp"),
        QStringLiteral("MAILTO:info@example.jp"),
        QStringLiteral("MailTo:info@example.jp"),
        QStringLiteral("http://127.0.0.1:1/x"),
        QStringLiteral("https://127.0.0.1:1/x"),
        QStringLiteral("file:///etc/hostname"),
        QStringLiteral("ftp://192.0.2.1/x"),
        QStringLiteral("smb://192.0.2.1/share"),
        QStringLiteral("ssh://user@192.0.2.1"),
        QStringLiteral("sftp://192.0.2.1/x"),
        QStringLiteral("telnet://192.0.2.1"),
        QStringLiteral("tel:+81000000000"),
        QStringLiteral("sms:+81000000000"),
        QStringLiteral("irc://192.0.2.1/channel"),
        QStringLiteral("news:comp.lang.c"),
        QStringLiteral("nntp://192.0.2.1/group"),
        QStringLiteral("git://192.0.2.1/repository"),
        QStringLiteral("ldap://192.0.2.1/dc=example"),
        QStringLiteral("webcal://192.0.2.1/calendar.ics"),
        QStringLiteral("magnet:?xt=urn:btih:0000"),
        QStringLiteral("vnc://192.0.2.1"),
        QStringLiteral("x-entiform-test:anything"),
    };
    QStringList schemes;
    QString page = QStringLiteral("<p>KEEP</p>");
    QStringList ids;
    for (const QString& address : addresses) {
        const QString scheme = QUrl(address).scheme();
        if (!schemes.contains(scheme))
            schemes += scheme;
        for (const QString& href : { address, address + QStringLiteral("#http:///") }) {
            const QString id = QStringLiteral("link%1").arg(ids.size());
            ids += id;
            // In columns, so that every link is on view at once.
            page += QStringLiteral("<a id=\"%1\" href=\"%2\" style=\"display:inline-block;"
                                   "width:30%;overflow:hidden\">%2</a>")
                        .arg(id, href);
        }
    }
    page += QStringLiteral("<a id=\"sentinel\" href=\"http://127.0.0.1:1/sentinel\">s</a>");
    UrlOpenerLog opener(schemes);

    WindowFixture f;
    f.show();
    f.window()->resize(700, 500);
    QVERIFY(showPreview(f, page));
    PreviewPane* pane = paneOf(f);
    QVERIFY(pane);
    const QString before = bodyNow(f.wb());
    QSignalSpy filtered(pane, SIGNAL(navigationFiltered(QUrl, bool)));
    const QUrl sentinel(QStringLiteral("http://127.0.0.1:1/sentinel"));
    for (const QString& id : ids) {
        filtered.clear();
        QVERIFY2(clickInPane(f, id), qPrintable(id));
        // Clicks arrive in order: once the sentinel's is seen, the link's has been handled.
        QVERIFY(clickInPane(f, QStringLiteral("sentinel")));
        QTRY_VERIFY_WITH_TIMEOUT(
            std::any_of(filtered.cbegin(), filtered.cend(),
                [&](const QList<QVariant>& args) { return args[0].toUrl() == sentinel; }),
            30000);
    }
    QStringList expected;
    for (int mailLinks = 0; mailLinks < 3; ++mailLinks) { // the first three addresses
        expected += QStringLiteral("mailto:info@example.jp");
        expected += QStringLiteral("mailto:info@example.jp#http:///");
    }
    // What was started reaches the stand-ins in the order of the clicks.
    QTRY_COMPARE(opener.calls().join(u'\n'), expected.join(u'\n'));
    QCOMPARE(bodyNow(f.wb()), before);
    QCOMPARE(
        pane->view()->url().adjusted(QUrl::RemoveFragment), QUrl(QStringLiteral("about:blank")));
}

void FrmMainPreviewTest::pageCannotReloadThePane_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("frameNavigations"); // what the filter sees while the page loads

    const QString refresh
        = QStringLiteral("<p>KEEP</p><meta http-equiv=\"refresh\" content=\"%1\">");
    QTest::newRow("refresh to a marked blank page")
        << refresh.arg("0;url=about:blank?http:///") << 0;
    QTest::newRow("refresh to a marked data page")
        << refresh.arg("0;url=data:text/html,again#http:///") << 0;
    QTest::newRow("refresh of itself") << refresh.arg("0") << 0;
    QTest::newRow("source frame refreshing itself") << QStringLiteral(
        "<p>KEEP</p><iframe srcdoc=\"<meta http-equiv=refresh content=0>x\"></iframe>")
                                                    << 0;
    QTest::newRow("frame refreshing itself") << QStringLiteral(
        "<p>KEEP</p><iframe src=\"data:text/html,<meta http-equiv=refresh "
        "content=0>#http:///\"></iframe>") << 2;
}

// The pane is idle once the page that would reload it has loaded.
void FrmMainPreviewTest::pageCannotReloadThePane()
{
    QFETCH(QString, html);
    QFETCH(int, frameNavigations);

    WindowFixture f;
    f.show();
    f.txtW()->setText(QStringLiteral("x"));
    f.keyClick(Qt::Key_F3);
    QTRY_VERIFY_WITH_TIMEOUT(paneOf(f) && f.wb()->hasDocument(), 30000);
    QSignalSpy settling(paneOf(f), SIGNAL(navigationFiltered(QUrl, bool)));
    QVERIFY(showPreview(f, html));
    PreviewPane* pane = paneOf(f);
    QVERIFY(pane);
    // A frame of another origin loads (let through) and then asks for its refresh (stopped).
    QTRY_VERIFY_WITH_TIMEOUT(settling.size() >= frameNavigations, 30000);
    // The document and every frame in it have loaded (and been stopped).
    QTRY_COMPARE_WITH_TIMEOUT(evaluateInPane(f,
                                  QStringLiteral("(function(){var d=document;if(d.readyState!=="
                                                 "'complete')return false;for(var i=0;i<frames."
                                                 "length;i++){try{if(frames[i].document."
                                                 "readyState!=='complete')return false;}catch(e){}}"
                                                 "return true;})()"))
                                  .toBool(),
        true, 30000);
    QSignalSpy filtered(pane, SIGNAL(navigationFiltered(QUrl, bool)));
    QSignalSpy completed(pane, SIGNAL(documentComplete()));
    QSignalSpy started(pane->view()->page(), &QWebEnginePage::loadStarted);
    const qint64 renderer = pane->view()->page()->renderProcessPid();
    const double busyBefore = processorSeconds(renderer);
    // A second in which nothing may start: any navigation ends the wait at once, and fails.
    QVERIFY(!started.wait(1000));
    const double busy = processorSeconds(renderer) - busyBefore;
    QCOMPARE(filtered.size() + completed.size() + started.size(), 0);
    // A page that loads a frame again and again keeps the renderer busy.
    QVERIFY2(busyBefore >= 0 && busy < 0.3, qPrintable(QString::number(busy)));
    QVERIFY(bodyNow(f.wb()).startsWith(QStringLiteral("<p>KEEP</p>")));
    QCOMPARE(pane->view()->url(), QUrl(QStringLiteral("about:blank")));
}

void FrmMainPreviewTest::clearAfterLargePreviewFreesTheEngine_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<bool>("freshPage"); // whether "クリア" gives the pane a new engine page

    QTest::newRow("small") << 1000 << false;
    QTest::newRow("4 MiB") << (2 << 20) << true;
}

void FrmMainPreviewTest::clearAfterLargePreviewFreesTheEngine()
{
    QFETCH(int, units);
    QFETCH(bool, freshPage);

    WindowFixture f;
    f.show();
    QVERIFY(showPreview(f, QStringLiteral("<p>KEEP</p>") + QString(units, u'x')));
    PreviewPane* pane = paneOf(f);
    QVERIFY(pane);
    const qint64 renderer = pane->view()->page()->renderProcessPid();
    QVERIFY(renderer > 0);

    f.keyClick(Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(bodyNow(f.wb()), QString(), 30000);
    QCOMPARE(f.txtW()->Text(), QString());
    QVERIFY(!f.wb()->isHidden());
    // The old page's renderer process ends once nothing uses it.
    const QString process = QStringLiteral("/proc/%1/stat").arg(renderer);
    const auto ended = [&process] {
        QFile stat(process);
        return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
    };
    if (freshPage)
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 30000);
    else
        QCOMPARE(pane->view()->page()->renderProcessPid(), renderer);

    // The pane goes on as before.
    QVERIFY(showPreview(f, QStringLiteral("<b>again</b>")));
    QCOMPARE(bodyNow(f.wb()), QStringLiteral("<b>again</b>"));
    QGuiApplication::clipboard()->setText(kSentinel);
    f.keyClick(Qt::Key_F4);
    QTRY_COMPARE(clipboard(), QStringLiteral("<b>again</b>"));
}

ENTIFORM_WINDOW_TEST_MAIN(FrmMainPreviewTest)
#include "FrmMainPreviewTest.moc"
