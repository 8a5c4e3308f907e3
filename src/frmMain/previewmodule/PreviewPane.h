// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QProgressBar;
class QTimer;
class QWebEngineProfile;
class QWebEngineView;

namespace entiform {

class PreviewPage;
class RequestBlocker;

// The rendered preview pane wb: the input text shown as HTML, silent and offline.
//
// The web view, its page and its own off-the-record profile are made on the first showPreview,
// so that a window that never shows a preview never starts the engine. The page runs none of
// its own scripts; the pane reads and writes the document with scripts in the application's
// script world. Every request that would leave the machine is blocked (RequestBlocker).
class PreviewPane : public QWidget {
    Q_OBJECT
public:
    // inputText gives the input box's whole text at the moment it is called.
    explicit PreviewPane(std::function<QString()> inputText, QWidget* parent = nullptr);
    ~PreviewPane() override;

    // The show step after the output box is hidden: requests the pane's blank document when
    // there is none yet (the document-complete step then fills it), makes the pane visible
    // (the pane shows itself) and sets the body to the input text.
    void showPreview();
    // True once the pane's document has loaded, until the engine's page process ends.
    bool hasDocument() const;
    // Sets the body's innerHTML; nothing happens without a document.
    void setBodyHtml(const QString& html);
    // Reads the body's innerHTML as the engine serializes it and calls done with it, later, on
    // this thread. While the pane's document is loading, the read waits for it and its body.
    // Gives "" when there is no document, the read fails or the engine's page process ends
    // first. Not called when the pane is destroyed first.
    void readBodyHtml(std::function<void(const QString&)> done);
    // Empties the body; nothing happens without a document. After a body of kFreshPageUnits or
    // more, the pane then loads a fresh page in a new renderer, which gives the memory back.
    void clearBody();
    // While an assistive technology listens, hiding the pane (not minimizing its window) lets
    // its document go with its page, and so the engine's accessible objects of it, once the
    // reads in flight have their answer: a fresh page with an empty document takes its place,
    // which the next show step fills.

    static constexpr qsizetype kFreshPageUnits = qsizetype(1) << 20;

    // Where followed mailto links go; an empty handler restores the desktop's mail handler.
    void setMailHandler(std::function<void(const QUrl&)> handler);

    // For tests: the web view (nullptr before the first showPreview), the request counts, and
    // the size of the pieces in which long texts go to and come from the engine.
    QWebEngineView* view() const;
    int blockedRequestCount() const;
    int passedNetworkRequestCount() const;
    void setScriptChunkUnits(qsizetype units);
    // The indicator shown while a show step is still at work after busyDelay() (ms).
    QWidget* busyIndicator() const;
    static constexpr int kBusyDelay = 200;
    void setBusyDelay(int ms);
    // A hide lets the document go also while no assistive technology listens.
    void setReleaseOnEveryHide(bool on);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

signals:
    // The document-complete step (style sheet, then body = input text) has been applied.
    void documentComplete();
    // A navigation was looked at; allowed tells whether the pane goes on to load it.
    void navigationFiltered(const QUrl& url, bool allowed);

private:
    struct BodyRead {
        std::function<void(const QString&)> done;
        QString text;
        qsizetype length = 0;
        qsizetype chunkUnits = 0;
        bool finished = false;
    };

    void ensureView();
    void setPage();
    void releaseDocument();
    void renewPageWhenIdle();
    void onLoadFinished(bool ok);
    void onRenderProcessTerminated();
    void runScript(const QString& script, std::function<void(const QVariant&)> done = {});
    void readSlices(const std::shared_ptr<BodyRead>& read);
    // A show step begins; the indicator comes after the delay unless the step is done first.
    void beginWork();
    // Once the engine has laid out what was written, the indicator goes.
    void endWorkWhenLaidOut();
    void endWork();
    void showBusyIndicator();
    void placeBusyIndicator();
    void finishRead(const std::shared_ptr<BodyRead>& read, const QString& html);

    std::function<QString()> m_inputText;
    std::function<void(const QUrl&)> m_mailHandler;
    std::unique_ptr<RequestBlocker> m_blocker;
    std::unique_ptr<QWebEngineProfile> m_profile;
    QPointer<QWebEngineView> m_view;
    QPointer<PreviewPage> m_page;
    std::vector<std::shared_ptr<BodyRead>> m_reads; // reads still waiting for the engine
    std::vector<std::function<void(const QString&)>> m_readsAfterLoad; // waiting for a document
    qsizetype m_largestBody = 0; // the longest body written into the page's document
    bool m_hasDocument = false;
    bool m_loadPending = false;
    bool m_freshPagePending = false;
    bool m_loadStaysEmpty = false; // the document loading now stays empty until a show step
    bool m_destroying = false;
    bool m_releaseOnEveryHide = false;
    qsizetype m_chunkUnits = qsizetype(1) << 20;
    QProgressBar* m_busy = nullptr;
    QTimer* m_busyTimer = nullptr;
    quint64 m_work = 0; // the latest show step; only its end hides the indicator
};

} // namespace entiform
