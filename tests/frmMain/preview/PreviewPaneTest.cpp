// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "PreviewPane.h"
#include "PrepareWebEngineEnvironment.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <csignal>
#include <functional>

using namespace entiform;

namespace {

constexpr int kWait = 20000; // generous: the engine may start slowly on a loaded machine

// Runs the event loop until done() holds; false when kWait passes first. Unlike QTRY_VERIFY it
// does not sleep between rounds, which would slow the engine's own event handling.
bool waitUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(kWait);
    QTimer tick; // wakes the loop for conditions that no event of ours announces
    tick.start(20);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The pane's body once readBodyHtml has answered.
QString readBodyOf(PreviewPane& pane)
{
    QString body = QStringLiteral("<no answer>");
    bool done = false;
    pane.readBodyHtml([&](const QString& html) {
        body = html;
        done = true;
    });
    if (!waitUntil([&] { return done; }))
        qWarning("no answer from readBodyHtml");
    return body;
}

const char kHostile[] = R"html(<b id="marker">KEEP</b>
<script>document.title = 'ran'; document.body.innerHTML = '';</script>
<img src="data:image/gif;base64,R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw=="
     onload="document.title = 'ran'">
<img src="x" onerror="document.title = 'ran'">
<svg onload="document.title = 'ran'"></svg>
<img src="http://example.com/remote.png">
<img src="https://example.com/remote.png">
<link rel="stylesheet" href="http://example.com/remote.css">
<link rel="preconnect" href="https://example.org/">
<link rel="dns-prefetch" href="//example.net/">
<style>@import url(http://example.com/import.css);
  i { background: url(https://example.com/bg.png) }</style><i>i</i>
<iframe src="http://example.com/frame.html"></iframe>
<iframe srcdoc="<script>parent.document.title = 'ran'</script><img src='http://example.com/f.png'>">
</iframe>
<object data="http://example.com/object.swf"></object>
<video poster="http://example.com/poster.png" src="http://example.com/v.mp4"></video>
<form action="http://example.com/post" method="post"><input name="a" value="b"></form>
<form action="https://example.com/auto"><input autofocus onfocus="this.form.submit()"></form>
<a href="javascript:document.title='ran'" id="js">js</a>
<meta http-equiv="refresh" content="0;url=http://example.org/refreshed">)html";

// A page with the element to click and a sentinel link below it, both blocks of a known size.
QString clickPage(const QString& element)
{
    return QStringLiteral("<div>KEEP</div>") + element
        + QStringLiteral("<a id=\"sentinel\" href=\"http://example.com/sentinel\""
                         " style=\"display:block;height:20px\">sentinel</a>");
}

} // namespace

class PreviewPaneTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noEngineBeforeFirstShow();
    void showRendersTheInput_data();
    void showRendersTheInput();
    void documentCompleteAddsTheStyleSheet();
    void documentCompleteTakesTheInputOfThatMoment();
    void readBackInPieces_data();
    void readBackInPieces();
    void longEmojiTextKeepsItsLayout_data();
    void longEmojiTextKeepsItsLayout();
    void clearEmptiesTheBody();
    void clearAfterLargeBodyTakesAFreshPage();
    void readWhileLoadingWaitsForTheBody();
    void hideLetsTheDocumentGo_data();
    void hideLetsTheDocumentGo();
    void hostilePageStaysOfflineAndInert();
    void clicksOnLinks_data();
    void clicksOnLinks();
    void recoversWhenThePageProcessEnds();
    void contextMenuOffersWhatWorks();
    void busyIndicatorWhileAtWork();
    void engineStartIsQuietUnlessAsked_data();
    void engineStartIsQuietUnlessAsked();

private:
    bool haveDocument();
    QVariant evaluate(const QString& script);
    QString readBody();
    // Right-clicks the element; the pane's menu that opens, nullptr when none does.
    QMenu* openMenu(const QString& elementId);
    // Clicks the middle of the element; false when the page has no such element.
    [[nodiscard]] bool click(const QString& elementId, Qt::MouseButton button = Qt::LeftButton,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    QString m_input;
    QList<QUrl> m_mails;
    PreviewPane* m_pane = nullptr;
};

// Shows the shared pane once, so that each case can also run on its own.
bool PreviewPaneTest::haveDocument()
{
    if (m_pane->hasDocument())
        return true;
    QSignalSpy completed(m_pane, &PreviewPane::documentComplete);
    m_pane->showPreview();
    return completed.wait(kWait);
}

QVariant PreviewPaneTest::evaluate(const QString& script)
{
    QVariant result;
    bool done = false;
    m_pane->view()->page()->runJavaScript(
        script, QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
            result = value;
            done = true;
        });
    if (!waitUntil([&] { return done; }))
        qWarning("script gave no result: %s", qPrintable(script));
    return result;
}

QString PreviewPaneTest::readBody() { return readBodyOf(*m_pane); }

bool PreviewPaneTest::click(
    const QString& elementId, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const QVariantList rect
        = evaluate(QStringLiteral("(function(){var r=document.getElementById(%1)"
                                  ".getBoundingClientRect();"
                                  "return [r.left+r.width/2,r.top+r.height/2];})()")
                       .arg(u'"' + elementId + u'"'))
              .toList();
    QWidget* target = m_pane->view()->focusProxy();
    if (rect.size() != 2 || !target)
        return false;
    QTest::mouseClick(
        target, button, modifiers, QPoint(qRound(rect[0].toDouble()), qRound(rect[1].toDouble())));
    return true;
}

QMenu* PreviewPaneTest::openMenu(const QString& elementId)
{
    for (QMenu* menu : m_pane->findChildren<QMenu*>(QStringLiteral("previewMenu")))
        menu->close();
    if (!click(elementId, Qt::RightButton))
        return nullptr;
    QMenu* open = nullptr;
    (void)waitUntil([&] {
        for (QMenu* menu : m_pane->findChildren<QMenu*>(QStringLiteral("previewMenu")))
            if (menu->isVisible())
                open = menu;
        return open != nullptr;
    });
    return open;
}

namespace {

// The captions of the menu's items, without separators.
QStringList captions(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts += action->text();
    return texts;
}

// Chooses the item with that caption, as a click on it does, and closes the menu.
bool choose(QMenu* menu, const QString& caption)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == caption && action->isEnabled()) {
            action->trigger();
            menu->close();
            return true;
        }
    }
    return false;
}

} // namespace

void PreviewPaneTest::initTestCase()
{
    m_pane = new PreviewPane([this] { return m_input; });
    m_pane->setMailHandler([this](const QUrl& url) { m_mails += url; });
    m_pane->resize(400, 400);
}

void PreviewPaneTest::cleanupTestCase() { delete m_pane; }

void PreviewPaneTest::noEngineBeforeFirstShow()
{
    PreviewPane pane([] { return QStringLiteral("x"); });
    QVERIFY(!pane.view());
    QVERIFY(!pane.hasDocument());
    pane.setBodyHtml(QStringLiteral("y"));
    pane.clearBody();
    QVERIFY(!pane.view());

    QString body = QStringLiteral("<no answer>");
    pane.readBodyHtml([&](const QString& html) { body = html; });
    QVERIFY(waitUntil([&] { return body != QStringLiteral("<no answer>"); }));
    QCOMPARE(body, QString());
    QVERIFY(!pane.isVisible());
    QVERIFY(!m_pane->view());
}

void PreviewPaneTest::showRendersTheInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("element"); // a selector that must match; empty for none

    // The first row also starts the engine and loads the pane's document.
    QTest::newRow("references") << "&#12354;&#x3042;" << QString::fromUtf8("ああ") << "";
    QTest::newRow("same again") << "&#12354;&#x3042;" << QString::fromUtf8("ああ") << "";
    QTest::newRow("bold") << "<b>bold</b>"
                          << "<b>bold</b>"
                          << "body > b";
    QTest::newRow("mail link") << "<a href=\"mailto:a@b\">m</a>"
                               << "<a href=\"mailto:a@b\">m</a>"
                               << "a[href]";
    QTest::newRow("unclosed") << "<i>x"
                              << "<i>x</i>"
                              << "i";
    QTest::newRow("escaped markup") << "&lt;b&gt;"
                                    << "&lt;b&gt;"
                                    << "";
    QTest::newRow("line breaks") << "a\r\nb\nc"
                                 << "a\nb\nc"
                                 << "";
    QTest::newRow("script-like text") << "\"); document.title='x'; (\"\\ \u2028"
                                      << "\"); document.title='x'; (\"\\ \u2028"
                                      << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void PreviewPaneTest::showRendersTheInput()
{
    QFETCH(QString, input);
    QFETCH(QString, body);
    QFETCH(QString, element);

    m_input = input;
    QSignalSpy completed(m_pane, &PreviewPane::documentComplete);
    const bool first = !m_pane->hasDocument();
    m_pane->showPreview();
    QVERIFY(m_pane->isVisible());
    QVERIFY(m_pane->view());
    if (first) {
        QVERIFY(completed.wait(kWait));
        QVERIFY(m_pane->hasDocument());
    }
    QCOMPARE(readBody(), body);
    if (!element.isEmpty())
        QVERIFY(evaluate(QStringLiteral("document.querySelector('%1') !== null").arg(element))
                    .toBool());
    QCOMPARE(m_pane->view()->url(), QUrl(QStringLiteral("about:blank")));
}

void PreviewPaneTest::documentCompleteAddsTheStyleSheet()
{
    QVERIFY(haveDocument());
    const QVariantList style
        = evaluate(QStringLiteral("(function(){var s=document.querySelectorAll('style');"
                                  "return [s.length, s[0].id, s[0].textContent,"
                                  " s[0].parentNode === document.head];})()"))
              .toList();
    QCOMPARE(style.size(), 4);
    QCOMPARE(style[0].toInt(), 1);
    QCOMPARE(style[1].toString(), QStringLiteral("style.css"));
    QCOMPARE(style[2].toString(), QStringLiteral("body{margin: 2; font-size: x-small ;}"));
    QVERIFY(style[3].toBool());
    QCOMPARE(evaluate(QStringLiteral("getComputedStyle(document.body).fontSize")).toString(),
        QStringLiteral("10px"));
}

void PreviewPaneTest::documentCompleteTakesTheInputOfThatMoment()
{
    // A fresh pane: the body comes from the input as it is when the document has loaded.
    QString input = QStringLiteral("before");
    PreviewPane pane([&] { return input; });
    QSignalSpy completed(&pane, &PreviewPane::documentComplete);
    pane.showPreview();
    input = QStringLiteral("<u>after</u>");
    QVERIFY(completed.wait(kWait));

    QString body;
    bool done = false;
    pane.readBodyHtml([&](const QString& html) {
        body = html;
        done = true;
    });
    QVERIFY(waitUntil([&] { return done; }));
    QCOMPARE(body, QStringLiteral("<u>after</u>"));
    QCOMPARE(completed.size(), 1);
}

void PreviewPaneTest::readBackInPieces_data()
{
    QTest::addColumn<qsizetype>("chunk");
    QTest::newRow("one piece") << (qsizetype(1) << 20);
    QTest::newRow("pieces of 1") << qsizetype(1);
    QTest::newRow("pieces of 2") << qsizetype(2);
    QTest::newRow("pieces of 7") << qsizetype(7);
}

void PreviewPaneTest::readBackInPieces()
{
    QVERIFY(haveDocument());
    QFETCH(qsizetype, chunk);
    // Pairs at odd and even offsets, so that some piece borders fall inside a pair.
    const QString html = QString::fromUtf8("<b>😀a😀</b>\"\\'\u00e9\u3042😀😀x😀");
    m_pane->setScriptChunkUnits(chunk);
    m_pane->setBodyHtml(html);
    const QString body = readBody();
    m_pane->setScriptChunkUnits(qsizetype(1) << 20);
    QCOMPARE(body, html);
}

namespace {

QString repeated(const QString& piece, qsizetype units)
{
    QString text;
    while (text.size() < units)
        text += piece;
    return text;
}

// What the body shows: its height, its text, the text a selection of all of it copies, where
// each line begins and ends, and the colour, display and weight of each element of the markup.
const char kLayoutScript[] = R"js((function(){var b=document.body;var r=document.createRange();
r.selectNodeContents(b);var lines={};for(const q of r.getClientRects()){var k=Math.round(q.top);
var l=lines[k]||(lines[k]=[q.left,q.right]);l[0]=Math.min(l[0],q.left);
l[1]=Math.max(l[1],q.right);}var s=getSelection();s.selectAllChildren(b);var t=s.toString();
s.removeAllRanges();var a=document.querySelector('textarea');var styles=[];
for(const e of b.querySelectorAll('*:not(wbr[data-entiform-break])')){var c=getComputedStyle(e);
styles.push(e.tagName+' '+c.color+' '+c.display+' '+c.fontWeight);}
return JSON.stringify([b.scrollHeight,b.innerText,t,lines,a?a.value:null,styles.join('|')]);})())js";

} // namespace

// Long runs of text with emoji get breaks for the engine's shaping: they change nothing that
// shows, that a selection copies or that a read gives back.
void PreviewPaneTest::longEmojiTextKeepsItsLayout_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("broken"); // whether breaks go in at all

    const QString words = QString::fromUtf8("word 😀 text, more! 山田 ");
    QTest::newRow("words") << repeated(words, 6000) << true;
    QTest::newRow("across elements")
        << repeated(QString::fromUtf8("a <b>bold</b> 😀 <a href=\"mailto:a@b\">link</a> z "), 6000)
        << true;
    QTest::newRow("references") << repeated(QStringLiteral("&#128512; word &#x1F389;x "), 6000)
                                << true;
    QTest::newRow("no spaces") << repeated(QString::fromUtf8("😀a👍🏻1🇯🇵b"), 6000)
                               << true;
    QTest::newRow("pre-wrap") << "<pre style=\"white-space:pre-wrap\">"
            + repeated(QString::fromUtf8("line 😀 one\ttab\nand a longer line that wraps "), 4000)
            + "</pre>" << true;
    QTest::newRow("capitalized") << "<p style=\"text-transform:capitalize\">"
            + repeated(words, 3000)
            + "</p>" << true;
    QTest::newRow("break-spaces") << "<div style=\"white-space:break-spaces\">"
            + repeated(QString::fromUtf8("a  b   😀 c "), 3000)
            + "</div>" << true;
    QTest::newRow("marks after spaces")
        << repeated(QString::fromUtf8("e\u0301 \u0301x 😀 \u200dy \ufe0f "), 3000) << true;
    QTest::newRow("author styles")
        << "<style>*{display:block;margin:1px}*::before{content:'X'}</style>"
            + repeated(words, 3000)
        << true;
    QTest::newRow("child and descendant selectors")
        << "<style>p>b{color:red}p i{font-weight:bold}.x{display:inline-block}</style><p>"
            + repeated(QString::fromUtf8("<b>b</b> word 😀 text <i class=\"x\">i</i> "), 12000)
            + "</p>"
        << true;
    // A break between two siblings would change what these match.
    QTest::newRow("sibling selectors") << "<style>b+i{color:red}b~u{color:blue}</style>"
            + repeated(QString::fromUtf8("<b>b</b> word 😀 text, <i>i</i> more <u>u</u> "), 12000)
                                       << false;
    QTest::newRow("first and last child")
        << "<style>span:first-child{color:red}span:last-child{color:blue}</style><p><span>a</span>"
            + repeated(words, 3000) + "<span>z</span>" + repeated(words, 3000) + "</p>"
        << false;
    QTest::newRow("structural selectors in a media rule")
        << "<style>@media screen{i:nth-child(2n){color:green}b:only-child{color:red}"
           "p:empty{display:none}}</style>"
            + repeated(QString::fromUtf8("<i>i</i> word 😀 text <i>j</i> "), 12000)
        << false;
    // Where the breaks would be counted or styled themselves (not seen by the layout script).
    QTest::newRow("breaks styled or counted")
        << "<style>wbr{display:none}*{counter-increment:n}p::after{content:counter(n)}</style><p>"
            + repeated(words, 3000) + "</p>"
        << false;
    // Line breaking keeps these together across the spaces, or the spaces do not break.
    QTest::newRow("punctuation") << repeated(
        QString::fromUtf8("( 😀 ) \u300c 😀 \u300d \"x\" \u2014 \u2014 "), 3000)
                                 << false;
    // A break would let these lines wrap, or move justified words by a fraction of a pixel.
    QTest::newRow("nowrap") << "<div style=\"white-space:nowrap\">" + repeated(words, 3000)
            + "</div><pre>" + repeated(words, 3000)
            + "</pre>" << false;
    QTest::newRow("justified") << "<p style=\"text-align:justify\">" + repeated(words, 3000)
            + "</p><p style=\"text-align-last:justify\"><b>" + repeated(words, 3000)
            + "</b></p>" << false;
    QTest::newRow("keep-all") << "<p style=\"word-break:keep-all\">"
            + repeated(QString::fromUtf8("😀a山😀"), 3000)
            + "</p>" << false;
    QTest::newRow("no-break spaces")
        << repeated(QString::fromUtf8("a\u00a0😀\u00a0b\u3000"), 3000) << false;
    QTest::newRow("raw text") << "<textarea>" + repeated(words, 3000) + "</textarea><title>"
            + repeated(words, 3000) + "</title><svg><text>" + repeated(words, 3000)
            + "</text></svg>" << false;
    QTest::newRow("short") << repeated(words, 2000) << false;
    QTest::newRow("no emoji") << repeated(QStringLiteral("plain words, more! "), 6000) << false;
}

void PreviewPaneTest::longEmojiTextKeepsItsLayout()
{
    QVERIFY(haveDocument());
    QFETCH(QString, html);
    QFETCH(bool, broken);

    m_pane->setBodyHtml(html);
    const QString written = readBody();
    const int breaks
        = evaluate(QStringLiteral("document.querySelectorAll('wbr[data-entiform-break]').length"))
              .toInt();
    QCOMPARE(breaks > 0, broken);
    const QString layout = evaluate(QString::fromUtf8(kLayoutScript)).toString();

    // The same document without the breaks: what the engine makes of the markup as it is.
    evaluate(QStringLiteral("document.querySelectorAll('wbr[data-entiform-break]')"
                            ".forEach(function(e){e.remove();}),0"));
    QCOMPARE(evaluate(QStringLiteral("document.body.innerHTML")).toString(), written);
    QCOMPARE(layout, evaluate(QString::fromUtf8(kLayoutScript)).toString());
}

void PreviewPaneTest::clearEmptiesTheBody()
{
    QVERIFY(haveDocument());
    m_pane->setBodyHtml(QStringLiteral("<p>something</p>"));
    QCOMPARE(readBody(), QStringLiteral("<p>something</p>"));
    m_pane->clearBody();
    QCOMPARE(readBody(), QString());
    QVERIFY(m_pane->isVisible());
    QVERIFY(m_pane->hasDocument());
}

void PreviewPaneTest::clearAfterLargeBodyTakesAFreshPage()
{
    QVERIFY(haveDocument());
    m_input = QStringLiteral("<p>large</p>") + QString(PreviewPane::kFreshPageUnits, u'x');
    m_pane->showPreview();
    QCOMPARE(readBody(), m_input);
    QWebEnginePage* page = m_pane->view()->page();

    // The input stays as it is: the fresh page's document is still empty.
    m_pane->clearBody();
    QCOMPARE(readBody(), QString());
    QVERIFY(m_pane->view()->page() != page);
    QVERIFY(m_pane->hasDocument());
    m_pane->showPreview();
    QCOMPARE(readBody(), m_input);

    // A show step while the fresh page is loading shows the input once it is there.
    m_pane->clearBody();
    QVERIFY(!m_pane->hasDocument());
    m_input = QStringLiteral("<b>small</b>");
    m_pane->showPreview();
    QCOMPARE(readBody(), m_input);
}

// A read asked for before the first document has loaded gives the body the document gets.
void PreviewPaneTest::readWhileLoadingWaitsForTheBody()
{
    PreviewPane pane([] { return QStringLiteral("<i>first</i>"); });
    pane.showPreview();
    QVERIFY(!pane.hasDocument());
    QString body = QStringLiteral("<no answer>");
    pane.readBodyHtml([&](const QString& html) { body = html; });
    QVERIFY(waitUntil([&] { return body != QStringLiteral("<no answer>"); }));
    QCOMPARE(body, QStringLiteral("<i>first</i>"));
}

void PreviewPaneTest::hideLetsTheDocumentGo_data()
{
    QTest::addColumn<QString>("around"); // what happens around the hide
    QTest::addColumn<bool>("listening"); // whether an assistive technology listens

    QTest::newRow("idle") << "idle" << true;
    QTest::newRow("read in flight") << "read in flight" << true;
    QTest::newRow("read waiting for the load") << "read waiting for the load" << true;
    QTest::newRow("load pending") << "load pending" << true;
    QTest::newRow("shown again at once") << "shown again at once" << true;
    QTest::newRow("shown while the fresh page loads") << "shown while the fresh page loads" << true;
    QTest::newRow("minimized") << "minimized" << true;
    QTest::newRow("no assistive technology") << "idle" << false;
}

// While an assistive technology listens, a hidden pane lets the document it showed go, with the
// page that holds it (and so the engine's accessible objects of it), once reads in flight have
// their answer; the next show step fills the empty one that takes its place. A minimized window
// keeps its document, and so does a pane that no assistive technology sees.
void PreviewPaneTest::hideLetsTheDocumentGo()
{
    QFETCH(QString, around);
    QFETCH(bool, listening);
    if (!listening && QAccessible::isActive())
        QSKIP("an assistive technology listens on this desktop");
    QString input = QStringLiteral("<b>shown</b>");
    PreviewPane pane([&] { return input; });
    pane.setReleaseOnEveryHide(listening); // as while one listens
    QSignalSpy completed(&pane, &PreviewPane::documentComplete);
    pane.showPreview();
    const bool loaded = around != QStringLiteral("load pending")
        && around != QStringLiteral("read waiting for the load");
    if (loaded)
        QVERIFY(completed.wait(kWait));
    QVERIFY(pane.hasDocument() == loaded);
    const QPointer<QWebEnginePage> shown = pane.view()->page();
    QString answer = QStringLiteral("<no answer>");
    if (around.startsWith(QStringLiteral("read")))
        pane.readBodyHtml([&](const QString& html) { answer = html; });

    if (around == QStringLiteral("minimized")) {
        pane.setWindowState(Qt::WindowMinimized);
        QCOMPARE(readBodyOf(pane), input);
        pane.setWindowState(Qt::WindowNoState);
        QVERIFY(shown);
        QCOMPARE(pane.view()->page(), shown.data());
        return;
    }
    pane.hide();
    if (!listening) {
        QCOMPARE(readBodyOf(pane), input);
        pane.showPreview();
        QCOMPARE(readBodyOf(pane), input);
        QCOMPARE(pane.view()->page(), shown.data());
        return;
    }
    if (around == QStringLiteral("shown again at once")) {
        // Never hidden to the event loop: the page stays.
        pane.showPreview();
        QCOMPARE(readBodyOf(pane), input);
        QCOMPARE(pane.view()->page(), shown.data());
        return;
    }
    QVERIFY(waitUntil([&] { return !shown; }));
    if (around == QStringLiteral("shown while the fresh page loads")) {
        QVERIFY(!pane.hasDocument());
        pane.showPreview();
        QCOMPARE(readBodyOf(pane), input);
        return;
    }
    if (around.startsWith(QStringLiteral("read")))
        QCOMPARE(answer, input);
    QVERIFY(waitUntil([&] { return pane.hasDocument(); }));
    QCOMPARE(readBodyOf(pane), QString());
    input = QStringLiteral("<i>again</i>");
    pane.showPreview();
    QCOMPARE(readBodyOf(pane), input);
    QVERIFY(pane.isVisible());
}

void PreviewPaneTest::hostilePageStaysOfflineAndInert()
{
    QVERIFY(haveDocument());
    const int blockedBefore = m_pane->blockedRequestCount();
    QSignalSpy filtered(m_pane, &PreviewPane::navigationFiltered);
    m_input = QString::fromUtf8(kHostile);
    m_pane->showPreview();

    // The remote images and the style sheet are asked for and blocked; the refresh never runs.
    QVERIFY(waitUntil([&] { return m_pane->blockedRequestCount() >= blockedBefore + 3; }));
    QVERIFY(waitUntil([&] {
        return evaluate(QStringLiteral("document.readyState")).toString()
            == QStringLiteral("complete");
    }));

    for (const QList<QVariant>& args : filtered)
        QVERIFY2(!args[1].toBool(), qPrintable(args[0].toUrl().toString()));
    QCOMPARE(m_pane->passedNetworkRequestCount(), 0);
    QCOMPARE(evaluate(QStringLiteral("document.title")).toString(), QString());
    QVERIFY(readBody().startsWith(QStringLiteral("<b id=\"marker\">KEEP</b>")));
    QCOMPARE(m_pane->view()->url(), QUrl(QStringLiteral("about:blank")));
    QVERIFY(m_mails.isEmpty());
}

void PreviewPaneTest::clicksOnLinks_data()
{
    QTest::addColumn<QString>("element"); // what is clicked: the element with id "target"
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("mail"); // what reaches the mail handler; empty for nothing
    QTest::addColumn<QString>("passes"); // the URL the filter lets through; empty for none

    const QString link = QStringLiteral(
        "<a id=\"target\" href=\"%1\" style=\"display:block;height:20px\">link</a>");
    const QString blank = QStringLiteral("<a id=\"target\" href=\"%1\" target=\"_blank\""
                                         " style=\"display:block;height:20px\">link</a>");
    const auto row = [](const char* name, const QString& element, const QString& mail,
                         const QString& passes, Qt::MouseButton button = Qt::LeftButton,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::newRow(name) << element << button << modifiers << mail << passes;
    };
    row("mailto", link.arg("mailto:a@b"), "mailto:a@b", "");
    row("MAILTO", link.arg("MAILTO:A@B?subject=Hi"), "mailto:A@B?subject=Hi", "");
    row("MailTo", link.arg("MailTo:x@example.jp"), "mailto:x@example.jp", "");
    row("http", link.arg("http://example.com/"), "", "");
    row("https", link.arg("https://example.com/path"), "", "");
    row("ftp", link.arg("ftp://example.com/"), "", "");
    row("file", link.arg("file:///etc/passwd"), "", "");
    row("javascript", link.arg("javascript:document.title='ran'"), "", "");
    row("fragment", link.arg("#somewhere"), "", "");
    row("new window", blank.arg("http://example.com/"), "", "");
    row("form post",
        "<form action=\"http://example.com/post\" method=\"post\"><input name=\"a\" value=\"b\">"
        "<input id=\"target\" type=\"submit\" style=\"display:block;height:20px\"></form>",
        "", ""); // The filter lets it through; the request is blocked and the document stays.
    row("holds http:///", link.arg("http://example.com/?next=http:///"), "",
        "http://example.com/?next=http:///");
    // A mail link leaves the same way however it is opened; nothing else leaves by those ways.
    row("mailto in a new window", blank.arg("mailto:a@b"), "mailto:a@b", "");
    row("mailto, middle click", link.arg("mailto:a@b"), "mailto:a@b", "", Qt::MiddleButton);
    row("mailto, Ctrl click", link.arg("mailto:a@b"), "mailto:a@b", "", Qt::LeftButton,
        Qt::ControlModifier);
    row("mailto, Shift click", link.arg("mailto:a@b"), "mailto:a@b", "", Qt::LeftButton,
        Qt::ShiftModifier);
    row("http, middle click", link.arg("http://example.com/"), "", "", Qt::MiddleButton);
    row("http, Ctrl click", link.arg("http://example.com/"), "", "", Qt::LeftButton,
        Qt::ControlModifier);
    row("http, Shift click", link.arg("http://example.com/"), "", "", Qt::LeftButton,
        Qt::ShiftModifier);
    row("marked http, middle click", link.arg("http://example.com/?next=http:///"), "", "",
        Qt::MiddleButton);
    row("file in a new window", blank.arg("file:///etc/passwd"), "", "");
}

void PreviewPaneTest::clicksOnLinks()
{
    QVERIFY(haveDocument());
    QFETCH(QString, element);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, mail);
    QFETCH(QString, passes);

    m_mails.clear();
    const int blockedBefore = m_pane->blockedRequestCount();
    m_pane->setBodyHtml(clickPage(element));
    const QString before = readBody();
    QVERIFY(before.contains(QStringLiteral("id=\"target\"")));
    QSignalSpy filtered(m_pane, &PreviewPane::navigationFiltered);

    QVERIFY(click(QStringLiteral("target"), button, modifiers));
    // Clicks arrive in order, so once the sentinel's navigation is seen the first click has been
    // handled; but a mailto link reaches the filter later, by another way through the engine,
    // and the request of a navigation that passes may come after the sentinel too.
    QVERIFY(click(QStringLiteral("sentinel")));
    const QUrl sentinel(QStringLiteral("http://example.com/sentinel"));
    QVERIFY(waitUntil([&] {
        return std::any_of(filtered.cbegin(), filtered.cend(),
                   [&](const QList<QVariant>& args) { return args[0].toUrl() == sentinel; })
            && (mail.isEmpty() || !m_mails.isEmpty())
            && (passes.isEmpty() || m_pane->blockedRequestCount() > blockedBefore);
    }));

    for (const QList<QVariant>& args : filtered)
        QVERIFY2(args[1].toBool() == (args[0].toUrl() == QUrl(passes)),
            qPrintable(args[0].toUrl().toString()));
    if (mail.isEmpty())
        QVERIFY(m_mails.isEmpty());
    else
        QCOMPARE(m_mails, QList<QUrl> { QUrl(mail) });
    QCOMPARE(readBody(), before);
    // A link to a fragment moves within the same document, which the engine does not offer to
    // the filter.
    QCOMPARE(
        m_pane->view()->url().adjusted(QUrl::RemoveFragment), QUrl(QStringLiteral("about:blank")));
    QCOMPARE(evaluate(QStringLiteral("document.title")).toString(), QString());
    QCOMPARE(m_pane->passedNetworkRequestCount(), 0);
}

void PreviewPaneTest::recoversWhenThePageProcessEnds()
{
    QVERIFY(haveDocument());
    m_input = QStringLiteral("<p>again</p>");
    const qint64 pid = m_pane->view()->page()->renderProcessPid();
    QVERIFY(pid > 0);
    int answers = 0;
    m_pane->readBodyHtml([&](const QString&) { ++answers; });
    QCOMPARE(::kill(static_cast<pid_t>(pid), SIGKILL), 0);

    // The read is answered once, whether its result came before the end or not.
    QVERIFY(waitUntil([&] { return !m_pane->hasDocument() && answers == 1; }));
    QSignalSpy completed(m_pane, &PreviewPane::documentComplete);
    m_pane->showPreview();
    QVERIFY(completed.wait(kWait));
    QCOMPARE(readBody(), m_input);
    QCOMPARE(answers, 1);
}

// The engine's own menu (back, reload, save, open in a new window ...) gives way to one in
// Japanese of what works in the pane.
void PreviewPaneTest::contextMenuOffersWhatWorks()
{
    QVERIFY(haveDocument());
    m_pane->setBodyHtml(QStringLiteral(
        "<p id=\"text\" style=\"height:20px\">plain</p><a id=\"link\" href=\"mailto:a@b\""
        " style=\"display:block;height:20px\">mail</a>"));
    QVERIFY(readBody().startsWith(QStringLiteral("<p id=\"text\"")));
    const QString copy = QStringLiteral("コピー(&C)");
    const QString selectAll = QStringLiteral("すべて選択(&A)");
    const QString copyLink = QStringLiteral("リンクのアドレスをコピー(&L)");

    QMenu* menu = openMenu(QStringLiteral("text"));
    QVERIFY(menu);
    QCOMPARE(captions(menu), QStringList({ copy, selectAll }));
    QVERIFY(!choose(menu, copy)); // nothing is selected yet
    QVERIFY(choose(menu, selectAll));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTRY_VERIFY((menu = openMenu(QStringLiteral("text"))) && menu->actions()[0]->isEnabled());
    QVERIFY(choose(menu, copy));
    QTRY_VERIFY2(QGuiApplication::clipboard()->text().contains(QStringLiteral("plain")),
        qPrintable(QGuiApplication::clipboard()->text()));

    menu = openMenu(QStringLiteral("link"));
    QVERIFY(menu);
    QCOMPARE(captions(menu), QStringList({ copy, selectAll, copyLink }));
    QVERIFY(choose(menu, copyLink));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("mailto:a@b"));
    QVERIFY(m_mails.isEmpty());
}

// A show step that takes a while shows that the pane is at work, until the text is laid out.
void PreviewPaneTest::busyIndicatorWhileAtWork()
{
    QVERIFY(haveDocument());
    QWidget* busy = m_pane->busyIndicator();
    QVERIFY(busy);
    QVERIFY(!busy->isVisible());
    m_pane->setBusyDelay(0); // every step counts as slow
    m_input = QStringLiteral("<p>") + QString(200000, u'x') + QStringLiteral("</p>");
    m_pane->showPreview();
    QVERIFY(busy->isVisible());
    QVERIFY(m_pane->isAncestorOf(busy));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(busy);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::ProgressBar);
    QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
    QVERIFY(waitUntil([busy] { return !busy->isVisible(); }));
    QCOMPARE(readBody(), m_input);

    // A fresh page's first load counts as well, and a second step while one is at work keeps
    // the indicator until the second is done.
    PreviewPane pane([] { return QStringLiteral("<i>first</i>"); });
    pane.setBusyDelay(0);
    pane.showPreview();
    pane.showPreview();
    QVERIFY(pane.busyIndicator()->isVisibleTo(&pane));
    QVERIFY(waitUntil([&] { return !pane.busyIndicator()->isVisibleTo(&pane); }));
    QVERIFY(pane.hasDocument());
    m_pane->setBusyDelay(PreviewPane::kBusyDelay);
}

void PreviewPaneTest::engineStartIsQuietUnlessAsked_data()
{
    QTest::addColumn<QByteArray>("engineLog"); // ENTIFORM_ENGINE_LOG; empty for unset
    QTest::addColumn<bool>("heard");
    QTest::newRow("unset") << QByteArray() << false;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("1") << QByteArray("1") << true;
}

// A process of its own shows a preview once, with the terminal's output kept.
void PreviewPaneTest::engineStartIsQuietUnlessAsked()
{
    QFETCH(QByteArray, engineLog);
    QFETCH(bool, heard);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    environment.remove(QStringLiteral("ENTIFORM_ENGINE_LOG"));
    if (!engineLog.isEmpty())
        environment.insert(QStringLiteral("ENTIFORM_ENGINE_LOG"), QString::fromLatin1(engineLog));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--show-once") });
    QVERIFY(child.waitForFinished(kWait * 2));
    const QString output = QString::fromLocal8Bit(child.readAllStandardError());
    QCOMPARE(child.exitCode(), 0);
    // Its set-up report comes on every start; the sandbox's only as root.
    QCOMPARE(output.contains(QStringLiteral("GL Type")), heard);
    if (!heard)
        QVERIFY2(!output.contains(QStringLiteral("Sandboxing disabled")), qPrintable(output));
}

// For sanitizer builds: the engine's own code trips the sized-delete check; leaks in it are
// suppressed by tests/lsan.supp, as for every test.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareWebEngineEnvironment();
    QApplication app(argc, argv);
    if (argc == 2 && QByteArrayView(argv[1]) == "--show-once") {
        PreviewPane pane([] { return QStringLiteral("x"); });
        QSignalSpy completed(&pane, &PreviewPane::documentComplete);
        pane.showPreview();
        return completed.wait(kWait) ? 0 : 1;
    }
    PreviewPaneTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PreviewPaneTest.moc"
