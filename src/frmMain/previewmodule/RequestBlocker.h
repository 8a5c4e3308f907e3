// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QWebEngineUrlRequestInterceptor>
#include <atomic>

namespace entiform {

// Blocks every request of the pane's profile whose URL does not stay local (requestStaysLocal):
// http, https, ftp, ws, wss, file and any other scheme. Counts what it saw.
class RequestBlocker : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    int blockedCount() const;
    int passedCount() const;
    // Requests let through although their scheme is a network one.
    int passedNetworkCount() const;

private:
    std::atomic<int> m_blocked { 0 };
    std::atomic<int> m_passed { 0 };
    std::atomic<int> m_passedNetwork { 0 };
};

} // namespace entiform
