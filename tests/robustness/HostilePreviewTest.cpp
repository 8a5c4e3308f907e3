// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Hostile HTML shown through the window's preview: nothing leaves the machine, no script of the
// page runs, no navigation leaves the pane but mail links, and the pane keeps its content.
#include "LocalServer.h"
#include "PaneAccess.h"
#include "RobustSupport.h"
#include "WindowFixture.h"
#include "WindowTestMain.h"

#include "EditWindow.h"
#include "PreviewHost.h"
#include "PreviewPane.h"
#include "TextBox.h"
#include "usrTextW.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <memory>
#include <optional>

using namespace entiform;

namespace {

constexpr int kWait = 30000; // generous: the engine may start slowly on a loaded machine

const QUrl kOwnPage(QStringLiteral("about:blank"));
const QString kSentinel = QStringLiteral("clipboard before");

// Every address points at the local server, so that any request that got out would reach it.
QString hostilePage(const QString& server)
{
    return QStringLiteral(
        "<p id=\"top\">KEEP-TOP</p>\r\n"
        "<base href=\"%1/base/\">\r\n"
        "<script>document.title='ran';"
        "document.body.insertAdjacentHTML('beforeend','<i>RAN</i>');"
        "fetch('%1/fetch');window.open('%1/open');</script>\r\n"
        "<img src=\"%1/img.png\" onerror=\"document.title='ran'\">\r\n"
        "<img src=\"https://127.0.0.1:1/img.png\">\r\n"
        "<img src=\"relative.png\" srcset=\"%1/set.png 2x\" alt=\"\">\r\n"
        "<svg onload=\"document.title='ran'\"></svg>\r\n"
        "<details open=\"\" ontoggle=\"document.title='ran'\"><summary>s</summary></details>\r\n"
        "<input autofocus=\"\" onfocus=\"document.title='ran'\">\r\n"
        "<link rel=\"stylesheet\" href=\"%1/style.css\">\r\n"
        "<link rel=\"preload\" as=\"image\" href=\"%1/preload.png\">\r\n"
        "<link rel=\"prefetch\" href=\"%1/prefetch\">\r\n"
        "<style>@import url(%1/import.css); p { background: url(%1/bg.png) }"
        " @font-face { font-family: f; src: url(%1/font.woff) } p { font-family: f }</style>\r\n"
        "<meta http-equiv=\"refresh\" content=\"0;url=%1/refresh\">\r\n"
        "<iframe src=\"%1/frame.html\"></iframe>\r\n"
        "<iframe src=\"file:///etc/passwd\"></iframe>\r\n"
        "<iframe src=\"javascript:parent.document.title='ran'\"></iframe>\r\n"
        "<iframe srcdoc=\"<script>parent.document.title='ran'</script><img src='%1/f.png'>\">"
        "</iframe>\r\n"
        "<object data=\"%1/object.html\"></object>\r\n"
        "<embed src=\"%1/embed.swf\">\r\n"
        "<video poster=\"%1/poster.png\" src=\"%1/video.mp4\"></video>\r\n"
        "<audio src=\"%1/audio.mp3\" autoplay=\"\"></audio>\r\n"
        "<form action=\"%1/post\" method=\"post\"><input name=\"a\" value=\"b\">"
        "<button id=\"post\" type=\"submit\">post</button></form>\r\n"
        "<a id=\"http\" href=\"%1/link\">http</a>\r\n"
        "<a id=\"https\" href=\"https://127.0.0.1:1/link\">https</a>\r\n"
        "<a id=\"file\" href=\"file:///etc/passwd\">file</a>\r\n"
        "<a id=\"javascript\" href=\"javascript:document.title='ran'\">javascript</a>\r\n"
        "<a id=\"newWindow\" href=\"%1/new\" target=\"_blank\">new window</a>\r\n"
        "<a id=\"ping\" href=\"#here\" ping=\"%1/ping\">ping</a>\r\n"
        "<button id=\"open\" onclick=\"window.open('%1/open')\">open</button>\r\n"
        "<a id=\"mail\" href=\"mailto:info@example.jp?subject=hi\">mail</a>\r\n"
        "<a id=\"sentinel\" href=\"%1/sentinel\">sentinel</a>\r\n"
        "<p id=\"end\">KEEP-END</p>")
        .arg(server);
}

// The body as the engine serializes it: the HTML parser makes each CR LF a LF.
QString rendered(QString html)
{
    return html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// Notes every key release sent to a widget.
class KeyReleaseLog : public QObject {
public:
    KeyReleaseLog() { QCoreApplication::instance()->installEventFilter(this); }
    // True once a release of the key reached a widget outside the view (the view's own ones
    // inside it excluded).
    bool returned(int key, const QWidget* view) const
    {
        return std::any_of(m_releases.cbegin(), m_releases.cend(), [&](const Release& r) {
            return r.key == key && r.receiver && r.receiver != view
                && !view->isAncestorOf(r.receiver);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease && watched->isWidgetType())
            m_releases.append(
                { static_cast<QKeyEvent*>(event)->key(), static_cast<QWidget*>(watched) });
        return false;
    }

private:
    struct Release {
        int key;
        QPointer<QWidget> receiver;
    };
    QList<Release> m_releases;
};

class HostilePreviewTest : public QObject {
    Q_OBJECT

public slots:
    void mailRequested(const QUrl& url) { m_mails.append(url); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void hostilePageStaysOfflineAndInert();
    void clicksInThePane_data();
    void clicksInThePane();
    void showAgainAfterEncode();
    void navigationsThatPassTheFilter_data();
    void navigationsThatPassTheFilter();
    void keysInThePaneActOnce();

private:
    bool showPreview(WindowFixture& f, const QString& html);
    QVariant evaluate(const WindowFixture& f, const QString& script);
    QString copied(WindowFixture& f);
    void verifyKept(WindowFixture& f, const QString& html);

    LocalServer m_server;
    std::unique_ptr<WindowFixture> m_window;
    QString m_page;
    QList<QUrl> m_mails;
};

void HostilePreviewTest::initTestCase()
{
    QVERIFY(m_server.listen());
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "mailRequested");
    m_page = hostilePage(m_server.address());
}

void HostilePreviewTest::cleanupTestCase()
{
    m_window.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
}

// Puts the text into the input box, presses F3 and waits until the pane shows it.
bool HostilePreviewTest::showPreview(WindowFixture& f, const QString& html)
{
    f.txtW()->setText(html);
    f.keyClick(Qt::Key_F3);
    if (!QTest::qWaitFor([&f] { return f.wb()->hasDocument(); }, kWait))
        return false;
    return QTest::qWaitFor(
        [&] {
            const QVariant end = evaluate(
                f, QStringLiteral("document.getElementById('end') !== null && !!document.body"));
            return end.toBool();
        },
        kWait);
}

QVariant HostilePreviewTest::evaluate(const WindowFixture& f, const QString& script)
{
    return evaluateInPane(f, script);
}

// What F4 puts on the clipboard; the sentinel when nothing came.
QString HostilePreviewTest::copied(WindowFixture& f)
{
    QGuiApplication::clipboard()->setText(kSentinel);
    f.keyClick(Qt::Key_F4);
    // A read queued after the copy's own is answered after it.
    auto answered = std::make_shared<bool>(false);
    f.wb()->readBodyHtml([answered](const QString&) { *answered = true; });
    (void)QTest::qWaitFor([&answered] { return *answered; }, kWait);
    return QGuiApplication::clipboard()->text();
}

// The pane still holds the page, untouched by any script, and nothing got out.
void HostilePreviewTest::verifyKept(WindowFixture& f, const QString& html)
{
    PreviewPane* pane = paneOf(f);
    QVERIFY(pane);
    const QString body = copied(f);
    QVERIFY2(difference(body, rendered(html)).isEmpty(),
        qPrintable(difference(body, rendered(html)) + u'\n' + body.left(2000)));
    QCOMPARE(pane->view()->url().adjusted(QUrl::RemoveFragment), kOwnPage);
    QCOMPARE(evaluate(f, QStringLiteral("document.title")).toString(), QString());
    QCOMPARE(pane->passedNetworkRequestCount(), 0);
    QVERIFY2(m_server.requests().isEmpty(), qPrintable(m_server.requests().join(u'\n')));
}

void HostilePreviewTest::hostilePageStaysOfflineAndInert()
{
    m_window = std::make_unique<WindowFixture>();
    WindowFixture& f = *m_window;
    f.show();
    f.window()->resize(900, 700);
    QVERIFY(showPreview(f, m_page));
    PreviewPane* pane = paneOf(f);
    QVERIFY(pane);
    QSignalSpy filtered(pane, SIGNAL(navigationFiltered(QUrl, bool)));

    // The images, style sheets and frames are asked for and blocked; the refresh never runs.
    QTRY_VERIFY_WITH_TIMEOUT(pane->blockedRequestCount() >= 5, kWait);
    QTest::qWait(300);
    for (const QList<QVariant>& args : filtered)
        QVERIFY2(!args[1].toBool(), qPrintable(args[0].toUrl().toString()));
    verifyKept(f, m_page);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_mails.isEmpty());
}

void HostilePreviewTest::clicksInThePane_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("mail"); // what reaches the desktop's mail handler

    for (const char* id :
        { "http", "https", "file", "javascript", "newWindow", "ping", "open", "post" })
        QTest::newRow(id) << QString::fromLatin1(id) << QString();
    QTest::newRow("mail") << QStringLiteral("mail")
                          << QStringLiteral("mailto:info@example.jp?subject=hi");
}

void HostilePreviewTest::clicksInThePane()
{
    QFETCH(QString, id);
    QFETCH(QString, mail);
    QVERIFY(m_window);
    WindowFixture& f = *m_window;
    PreviewPane* pane = paneOf(f);
    QVERIFY(pane);
    m_mails.clear();
    QSignalSpy filtered(pane, SIGNAL(navigationFiltered(QUrl, bool)));

    QVERIFY2(clickInPane(f, id), qPrintable(id));
    // Clicks arrive in order: once the sentinel's is seen, the first one has been handled.
    QVERIFY(clickInPane(f, QStringLiteral("sentinel")));
    const QUrl sentinel(m_server.address() + QStringLiteral("/sentinel"));
    QTRY_VERIFY_WITH_TIMEOUT(
        std::any_of(filtered.cbegin(), filtered.cend(),
            [&](const QList<QVariant>& args) { return args[0].toUrl() == sentinel; }),
        kWait);
    for (const QList<QVariant>& args : filtered)
        QVERIFY2(!args[1].toBool(), qPrintable(args[0].toUrl().toString()));
    if (mail.isEmpty())
        QVERIFY(m_mails.isEmpty());
    else
        QCOMPARE(m_mails, QList<QUrl> { QUrl(mail) });
    verifyKept(f, m_page);
}

void HostilePreviewTest::showAgainAfterEncode()
{
    QVERIFY(m_window);
    WindowFixture& f = *m_window;
    f.txtW()->hText()->setFocus(); // keys pressed in the pane itself: keysInThePaneActOnce
    f.keyClick(Qt::Key_F1);
    QVERIFY(f.wb()->isHidden());
    QVERIFY(f.txt()->Text().startsWith(encoded(QStringLiteral("<p"), 10, false)));
    QVERIFY(showPreview(f, m_page));
    verifyKept(f, m_page);
}

void HostilePreviewTest::navigationsThatPassTheFilter_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("click"); // on the element "go"; else the page navigates on its own

    // Addresses that hold "http:///" pass the navigation filter (some the engine stops first);
    // the requests must still stay on the machine and the pane keep its page.
    const QString a = QStringLiteral("<a id=\"go\" href=\"%1\">go</a>");
    QTest::newRow("refresh") << QStringLiteral(
        "<meta http-equiv=\"refresh\" content=\"0;url=%1/refresh?http:///\">")
                             << false;
    QTest::newRow("http link") << a.arg(QStringLiteral("%1/link?http:///")) << true;
    QTest::newRow("https link") << a.arg(QStringLiteral("https://127.0.0.1:1/?http:///")) << true;
    QTest::newRow("file link") << a.arg(QStringLiteral("file:///etc/passwd#http:///")) << true;
    QTest::newRow("no host") << a.arg(QStringLiteral("http:///127.0.0.1/")) << true;
    QTest::newRow("data link") << a.arg(QStringLiteral("data:text/html,<b>x</b>#http:///")) << true;
    QTest::newRow("form post") << QStringLiteral(
        "<form action=\"%1/post?http:///\" method=\"post\"><input name=\"a\" value=\"b\">"
        "<button id=\"go\" type=\"submit\">post</button></form>")
                               << true;
}

void HostilePreviewTest::navigationsThatPassTheFilter()
{
    QFETCH(QString, html);
    QFETCH(bool, click);

    const QString page = QStringLiteral("<p>KEEP-TOP</p>")
        + QString(html).replace(QStringLiteral("%1"), m_server.address())
        + QStringLiteral("<a id=\"sentinel\" href=\"%1/sentinel\">sentinel</a>"
                         "<p id=\"end\">KEEP-END</p>")
              .arg(m_server.address());
    WindowFixture f;
    f.show();
    f.window()->resize(900, 700);
    QVERIFY(showPreview(f, page));
    PreviewPane* pane = paneOf(f);
    QVERIFY(pane);
    QSignalSpy filtered(pane, SIGNAL(navigationFiltered(QUrl, bool)));
    QSignalSpy finished(pane->view()->page(), &QWebEnginePage::loadFinished);
    const auto seen = [&filtered](const QString& path) {
        return std::any_of(filtered.cbegin(), filtered.cend(),
            [&](const QList<QVariant>& args) { return args[0].toUrl().path() == path; });
    };
    if (click) {
        QVERIFY(clickInPane(f, QStringLiteral("go")));
        QVERIFY(clickInPane(f, QStringLiteral("sentinel")));
        QTRY_VERIFY_WITH_TIMEOUT(seen(QStringLiteral("/sentinel")), kWait);
    } else {
        // The page's own navigations are stopped or refused; give them the time to try.
        QTest::qWait(1000);
    }
    // Each navigation let through ends, one way or another, before the pane is looked at.
    const auto allowed = std::count_if(filtered.cbegin(), filtered.cend(),
        [](const QList<QVariant>& args) { return args[1].toBool(); });
    QTRY_VERIFY_WITH_TIMEOUT(finished.size() >= allowed, kWait);
    verifyKept(f, page);
}

void HostilePreviewTest::keysInThePaneActOnce()
{
    // A current folder that no longer exists refuses "address.png": each F6 says so once.
    WindowFixture f;
    f.show();
    f.window()->resize(900, 700);
    QVERIFY(showPreview(f, QStringLiteral("<p id=\"end\">text</p>")));
    QVERIFY(clickInPane(f, QStringLiteral("end")));
    QWidget* focusProxy = paneOf(f)->view()->focusProxy();
    QTRY_COMPARE(QApplication::focusWidget(), focusProxy);

    KeyReleaseLog log;
    auto* gone = new QTemporaryDir;
    CurrentFolder here(gone->path());
    delete gone;
    {
        ModalCloser closer;
        QTest::keyClick(focusProxy, Qt::Key_F6);
        // The engine hands keys the page does not use back to the view, in order: once F7 has
        // come back, so has F6.
        QTest::keyClick(focusProxy, Qt::Key_F7);
        (void)QTest::qWaitFor([&] { return log.returned(Qt::Key_F7, paneOf(f)->view()); }, kWait);
        QCOMPARE(closer.texts().size(), 1);
    }
}

ENTIFORM_WINDOW_TEST_MAIN(HostilePreviewTest)
#include "HostilePreviewTest.moc"
