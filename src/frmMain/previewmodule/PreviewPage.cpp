// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "PreviewPage.h"

#include "NavigationAllowed.h"
#include "RequestPolicy.h"

#include <QAuthenticator>
#include <QWebEngineCertificateError>
#include <QWebEngineClientCertificateSelection>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineQuotaRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>

namespace entiform {

namespace {

const QUrl kOwnPage(QStringLiteral("about:blank"));

} // namespace

PreviewPage::PreviewPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
    refuseRequests();
    // The engine may load its first blank page without asking; the pass lasts one load.
    connect(this, &QWebEnginePage::loadFinished, this, [this] { m_ownLoadPending = false; });
    // A link opened in a new window or tab (target=_blank, a middle, Ctrl or Shift click): the
    // page opens none, and a mail link the user opened leaves as from a plain click.
    connect(this, &QWebEnginePage::newWindowRequested, this,
        [this](QWebEngineNewWindowRequest& request) {
            const QUrl url = request.requestedUrl();
            emit navigationFiltered(url, false);
            if (request.isUserInitiated() && isMailtoUrl(url.toString()) && m_mailHandler)
                m_mailHandler(url);
        });
}

void PreviewPage::refuseRequests()
{
    connect(this, &QWebEnginePage::authenticationRequired, this,
        [](const QUrl&, QAuthenticator* authenticator) { *authenticator = QAuthenticator(); });
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
        [](const QUrl&, QAuthenticator* authenticator, const QString&) {
            *authenticator = QAuthenticator();
        });
    connect(
        this, &QWebEnginePage::certificateError, this, [](const QWebEngineCertificateError& error) {
            QWebEngineCertificateError refused = error;
            refused.rejectCertificate();
        });
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
        [this](const QUrl& origin, Feature feature) {
            setFeaturePermission(origin, feature, PermissionDeniedByUser);
        });
    connect(this, &QWebEnginePage::fullScreenRequested, this,
        [](QWebEngineFullScreenRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::quotaRequested, this,
        [](QWebEngineQuotaRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
        [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
        [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::selectClientCertificate, this,
        [](QWebEngineClientCertificateSelection selection) { selection.selectNone(); });
}

void PreviewPage::loadOwnPage()
{
    m_ownLoadPending = true;
    load(kOwnPage);
}

void PreviewPage::setMailHandler(std::function<void(const QUrl&)> handler)
{
    m_mailHandler = std::move(handler);
}

bool PreviewPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    const bool allowed = allowsNavigation(url, type, isMainFrame);
    emit navigationFiltered(url, allowed);
    return allowed;
}

bool PreviewPage::allowsNavigation(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (m_ownLoadPending && isMainFrame && type == NavigationTypeTyped && url == kOwnPage) {
        m_ownLoadPending = false;
        return true;
    }
    const QString text = url.toString();
    if (isMailtoUrl(text)) {
        // Only a link the user follows reaches the mail handler; the pane never loads it.
        if (type == NavigationTypeLinkClicked && m_mailHandler)
            m_mailHandler(url);
        return false;
    }
    // Whatever the engine would pass on to the desktop stays here.
    if (!engineLoadsScheme(url.scheme()) || !navigationAllowed(text))
        return false;
    // The page itself may load its frames, but it replaces no document on its own (a refresh,
    // a redirect, a reload) and the pane's own document only by the user's click.
    const bool byUser = type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted;
    return byUser || (!isMainFrame && type == NavigationTypeOther);
}

QWebEnginePage* PreviewPage::createWindow(WebWindowType) { return nullptr; }

QStringList PreviewPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&)
{
    return {};
}

void PreviewPage::javaScriptAlert(const QUrl&, const QString&) { }

bool PreviewPage::javaScriptConfirm(const QUrl&, const QString&) { return false; }

bool PreviewPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*)
{
    return false;
}

void PreviewPage::javaScriptConsoleMessage(
    JavaScriptConsoleMessageLevel, const QString&, int, const QString&)
{
}

} // namespace entiform
