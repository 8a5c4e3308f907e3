// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "PreviewPane.h"

#include "BodyScripts.h"
#include "PreviewContextMenu.h"
#include "PreviewPage.h"
#include "PreviewPaneAccessible.h"
#include "RequestBlocker.h"
#include "SoftwareSceneGraph.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <utility>

namespace entiform {

namespace {

struct Setting {
    QWebEngineSettings::WebAttribute attribute;
    bool on;
};

// Page scripts off; nothing that reaches out, stores, asks or opens on its own.
constexpr Setting kSettings[] = {
    { QWebEngineSettings::JavascriptEnabled, false },
    { QWebEngineSettings::JavascriptCanOpenWindows, false },
    { QWebEngineSettings::JavascriptCanAccessClipboard, false },
    { QWebEngineSettings::JavascriptCanPaste, false },
    { QWebEngineSettings::LocalStorageEnabled, false },
    { QWebEngineSettings::LocalContentCanAccessRemoteUrls, false },
    { QWebEngineSettings::LocalContentCanAccessFileUrls, false },
    { QWebEngineSettings::HyperlinkAuditingEnabled, false },
    { QWebEngineSettings::ErrorPageEnabled, false },
    { QWebEngineSettings::PluginsEnabled, false },
    { QWebEngineSettings::PdfViewerEnabled, false },
    { QWebEngineSettings::FullScreenSupportEnabled, false },
    { QWebEngineSettings::ScreenCaptureEnabled, false },
    { QWebEngineSettings::WebGLEnabled, false },
    { QWebEngineSettings::Accelerated2dCanvasEnabled, false },
    { QWebEngineSettings::AutoLoadIconsForPage, false },
    { QWebEngineSettings::TouchIconsEnabled, false },
    { QWebEngineSettings::FocusOnNavigationEnabled, false },
    { QWebEngineSettings::AllowRunningInsecureContent, false },
    { QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false },
    { QWebEngineSettings::AllowWindowActivationFromJavaScript, false },
    { QWebEngineSettings::DnsPrefetchEnabled, false },
    { QWebEngineSettings::NavigateOnDropEnabled, false },
    { QWebEngineSettings::PlaybackRequiresUserGesture, true },
    { QWebEngineSettings::WebRTCPublicInterfacesOnly, true },
    { QWebEngineSettings::AutoLoadImages, true },
};

} // namespace

PreviewPane::PreviewPane(std::function<QString()> inputText, QWidget* parent)
    : QWidget(parent)
    , m_inputText(std::move(inputText))
{
    PreviewPaneAccessible::install();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // Above the view, outside the layout; a progress bar without an end, which assistive
    // technologies report as busy.
    m_busy = new QProgressBar(this);
    m_busy->setObjectName(QStringLiteral("previewBusy"));
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setAccessibleName(tr("プレビューを表示しています"));
    m_busy->hide();
    m_busyTimer = new QTimer(this);
    m_busyTimer->setSingleShot(true);
    m_busyTimer->setInterval(kBusyDelay);
    connect(m_busyTimer, &QTimer::timeout, this, &PreviewPane::showBusyIndicator);
}

PreviewPane::~PreviewPane()
{
    // Script results that still arrive are dropped; the page goes before its profile, the
    // profile before its interceptor.
    m_destroying = true;
    delete m_view;
    m_profile.reset();
    m_blocker.reset();
}

void PreviewPane::ensureView()
{
    if (m_view)
        return;
    useSoftwareSceneGraph(); // before the engine starts, which looks at it
    m_blocker = std::make_unique<RequestBlocker>();
    m_profile = std::make_unique<QWebEngineProfile>(); // no storage name: off the record
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_profile->setSpellCheckEnabled(false);
    m_profile->setUrlRequestInterceptor(m_blocker.get());
    connect(m_profile.get(), &QWebEngineProfile::downloadRequested, this,
        [](QWebEngineDownloadRequest* download) { download->cancel(); });
    for (const Setting& setting : kSettings)
        m_profile->settings()->setAttribute(setting.attribute, setting.on);

    m_view = new QWebEngineView(this);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { previewContextMenu(m_view)->popup(m_view->mapToGlobal(at)); });
    setPage();
    layout()->addWidget(m_view);
}

// A new page for the view, without a document; the one before, if any, goes with its renderer.
void PreviewPane::setPage()
{
    QPointer<PreviewPage> old = m_page;
    m_page = new PreviewPage(m_profile.get(), m_view);
    m_page->setMailHandler([this](const QUrl& url) {
        if (m_mailHandler)
            m_mailHandler(url);
        else
            QDesktopServices::openUrl(url);
    });
    m_view->setPage(m_page);
    connect(m_page, &QWebEnginePage::loadFinished, this, &PreviewPane::onLoadFinished);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
        &PreviewPane::onRenderProcessTerminated);
    connect(m_page, &PreviewPage::navigationFiltered, this, &PreviewPane::navigationFiltered);
    m_hasDocument = false;
    m_loadPending = false;
    m_largestBody = 0;
    if (old) {
        old->disconnect(this);
        old->deleteLater(); // it may be in one of its own calls just now
    }
}

void PreviewPane::showPreview()
{
    ensureView();
    beginWork();
    if (!m_hasDocument && !m_loadPending) {
        m_loadPending = true;
        m_page->loadOwnPage();
    }
    setVisible(true);
    // The document, loaded or not, is to hold the input: a fresh page still waiting is not made.
    m_loadStaysEmpty = false;
    m_freshPagePending = false;
    if (m_hasDocument) {
        setBodyHtml(m_inputText ? m_inputText() : QString());
        endWorkWhenLaidOut();
    }
}

bool PreviewPane::hasDocument() const { return m_hasDocument; }

// Document complete. A navigation that was cancelled or blocked finishes with ok false and
// leaves the earlier document in place: that is no new document.
void PreviewPane::onLoadFinished(bool ok)
{
    m_loadPending = false;
    if (ok) {
        m_hasDocument = true;
        runScript(styleSheetScript());
        runScript(frameGuardScript());
        // A fresh page from clearBody or a hide stays empty until the next show step.
        setBodyHtml(m_inputText && !m_loadStaysEmpty ? m_inputText() : QString());
        m_loadStaysEmpty = false;
        runScript(QStringLiteral("0"), [this](const QVariant&) { emit documentComplete(); });
        endWorkWhenLaidOut();
    } else {
        endWork();
    }
    // Reads asked for while the document was loading: after the body is written, or "" when no
    // document came.
    std::vector<std::function<void(const QString&)>> waiting;
    waiting.swap(m_readsAfterLoad);
    for (auto& done : waiting)
        readBodyHtml(std::move(done));
    renewPageWhenIdle();
}

void PreviewPane::setBodyHtml(const QString& html)
{
    if (!m_hasDocument)
        return;
    m_largestBody = std::max(m_largestBody, html.size());
    for (const QString& script : bodyWriteScripts(html, m_chunkUnits))
        runScript(script);
}

// A page that held a large body keeps much of the renderer's memory after the body is emptied:
// the pane then starts again with a fresh page (and renderer), once reads in flight are done.
void PreviewPane::clearBody()
{
    setBodyHtml(QString());
    if (m_hasDocument && m_largestBody >= kFreshPageUnits) {
        m_freshPagePending = true;
        renewPageWhenIdle();
    }
}

// Screen readers may still hold the accessible objects of the document that was shown, and the
// engine keeps them, saying that they are showing and focused, for as long as its page lives
// (a new document in the hidden page changes nothing): the hidden pane takes a fresh page.
void PreviewPane::releaseDocument()
{
    endWork();
    if (!m_page || m_destroying || (!m_hasDocument && !m_loadPending))
        return;
    m_freshPagePending = true;
    renewPageWhenIdle();
}

// The fresh page waits for the reads in flight and those waiting for a document on its way.
void PreviewPane::renewPageWhenIdle()
{
    if (!m_freshPagePending || !m_reads.empty() || !m_readsAfterLoad.empty() || m_destroying)
        return;
    m_freshPagePending = false;
    setPage();
    m_loadStaysEmpty = true;
    m_loadPending = true;
    m_page->loadOwnPage();
}

void PreviewPane::readBodyHtml(std::function<void(const QString&)> done)
{
    if (!m_hasDocument && m_loadPending) {
        m_readsAfterLoad.push_back(std::move(done));
        return;
    }
    if (!m_hasDocument) {
        QMetaObject::invokeMethod(
            this, [done = std::move(done)] { done(QString()); }, Qt::QueuedConnection);
        return;
    }
    auto read = std::make_shared<BodyRead>();
    read->done = std::move(done);
    read->chunkUnits = m_chunkUnits;
    m_reads.push_back(read);
    runScript(bodyReadScript(read->chunkUnits), [this, read](const QVariant& result) {
        if (read->finished)
            return;
        if (result.typeId() == QMetaType::QString) {
            finishRead(read, unescapeReadResult(result.toString()));
            return;
        }
        bool isNumber = false;
        read->length = static_cast<qsizetype>(result.toDouble(&isNumber));
        if (!isNumber || read->length < 0) {
            finishRead(read, QString());
            return;
        }
        read->text.reserve(read->length);
        readSlices(read);
    });
}

void PreviewPane::readSlices(const std::shared_ptr<BodyRead>& read)
{
    if (read->text.size() >= read->length) {
        runScript(bodyReadEndScript());
        finishRead(read, read->text);
        return;
    }
    runScript(bodyReadSliceScript(read->text.size(), read->chunkUnits),
        [this, read](const QVariant& result) {
            if (read->finished)
                return;
            const QString slice = result.toString();
            if (result.typeId() != QMetaType::QString || slice.isEmpty()) {
                runScript(bodyReadEndScript());
                finishRead(read, QString());
                return;
            }
            read->text += unescapeReadResult(slice);
            readSlices(read);
        });
}

void PreviewPane::finishRead(const std::shared_ptr<BodyRead>& read, const QString& html)
{
    if (read->finished)
        return;
    read->finished = true;
    std::erase(m_reads, read);
    read->done(html);
    renewPageWhenIdle();
}

// The engine's page process ended (a crash, or killed for lack of memory): the document is gone
// and results of reads in flight will not come.
void PreviewPane::onRenderProcessTerminated()
{
    if (m_destroying)
        return;
    endWork();
    m_hasDocument = false;
    m_loadPending = false;
    m_freshPagePending = false; // the document is gone with its renderer
    const std::vector<std::shared_ptr<BodyRead>> reads = m_reads;
    for (const std::shared_ptr<BodyRead>& read : reads)
        finishRead(read, QString());
    std::vector<std::function<void(const QString&)>> waiting;
    waiting.swap(m_readsAfterLoad);
    for (auto& done : waiting)
        done(QString());
}

// Runs a script in the application's world. done, when given, is called with the result unless
// the pane is being destroyed.
void PreviewPane::runScript(const QString& script, std::function<void(const QVariant&)> done)
{
    if (!m_page)
        return;
    if (!done) {
        m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld);
        return;
    }
    QPointer<PreviewPane> pane(this);
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
        [pane, done = std::move(done)](const QVariant& result) {
            if (pane && !pane->m_destroying)
                done(result);
        });
}

void PreviewPane::beginWork()
{
    ++m_work;
    if (m_busy->isVisible())
        return;
    if (m_busyTimer->interval() <= 0)
        showBusyIndicator();
    else
        m_busyTimer->start();
}

void PreviewPane::showBusyIndicator()
{
    placeBusyIndicator();
    m_busy->show();
    m_busy->raise();
}

void PreviewPane::endWorkWhenLaidOut()
{
    // Asking for the body's height lays the document out first.
    runScript(QStringLiteral("document.body ? document.body.offsetHeight : 0"),
        [this, work = m_work](const QVariant&) {
            if (work == m_work)
                endWork();
        });
}

void PreviewPane::endWork()
{
    m_busyTimer->stop();
    m_busy->hide();
}

void PreviewPane::placeBusyIndicator()
{
    const int width = std::min(this->width(), 160);
    m_busy->setGeometry((this->width() - width) / 2, 0, width, m_busy->sizeHint().height());
}

void PreviewPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeBusyIndicator();
}

void PreviewPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    PreviewPaneAccessible::childrenChanged(this, true);
}

void PreviewPane::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    PreviewPaneAccessible::childrenChanged(this, false);
    // Only an assistive technology sees the engine's accessible objects (the engine makes them
    // only for one), so without one the page and its renderer stay, ready for the next show. The
    // page changes once the hide is over, and only if the pane is still hidden then (the pane of
    // a minimized window stays visible): a new page puts a widget of its own into the view,
    // which must not happen while the focus moves on.
    if (QAccessible::isActive() || m_releaseOnEveryHide)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!isVisible())
                    releaseDocument();
            },
            Qt::QueuedConnection);
}

QWidget* PreviewPane::busyIndicator() const { return m_busy; }

void PreviewPane::setBusyDelay(int ms) { m_busyTimer->setInterval(ms); }

void PreviewPane::setReleaseOnEveryHide(bool on) { m_releaseOnEveryHide = on; }

void PreviewPane::setMailHandler(std::function<void(const QUrl&)> handler)
{
    m_mailHandler = std::move(handler);
}

QWebEngineView* PreviewPane::view() const { return m_view; }

int PreviewPane::blockedRequestCount() const { return m_blocker ? m_blocker->blockedCount() : 0; }

int PreviewPane::passedNetworkRequestCount() const
{
    return m_blocker ? m_blocker->passedNetworkCount() : 0;
}

void PreviewPane::setScriptChunkUnits(qsizetype units)
{
    m_chunkUnits = std::max<qsizetype>(1, units);
}

} // namespace entiform
