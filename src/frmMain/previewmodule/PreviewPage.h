// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

namespace entiform {

// The pane's page: silent (no dialogs, no file choosers, no permissions, no authentication),
// without windows of its own, and with the navigation filter. A mailto link the user follows is
// not loaded but handed to the mail handler, the only way out of the page, also when it is
// opened as a new window (the page opens no window, and nothing else leaves that way). Every other
// navigation is cancelled and the page keeps its document unless navigationAllowed lets it
// through, the engine loads its scheme itself, and the user started it with a click (frames of
// the document may load on their own, but not refresh or redirect).
class PreviewPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit PreviewPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    // Loads the page's own blank document, which passes the filter.
    void loadOwnPage();
    void setMailHandler(std::function<void(const QUrl&)> handler);

signals:
    void navigationFiltered(const QUrl& url, bool allowed);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
        const QStringList& acceptedMimeTypes) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
        const QString& defaultValue, QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
        int lineNumber, const QString& sourceID) override;

private:
    void refuseRequests();
    bool allowsNavigation(const QUrl& url, NavigationType type, bool isMainFrame);

    bool m_ownLoadPending = false;
    std::function<void(const QUrl&)> m_mailHandler;
};

} // namespace entiform
