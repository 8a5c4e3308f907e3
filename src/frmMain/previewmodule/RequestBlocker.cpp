// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "RequestBlocker.h"

#include "RequestPolicy.h"

#include <QWebEngineUrlRequestInfo>

namespace entiform {

// Sorts each request into blocked or passed by its URL alone and counts the outcome. A passed
// request with a network scheme raises both m_passed and m_passedNetwork, so the second counts a
// subset of the first.
void RequestBlocker::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QUrl url = info.requestUrl();
    if (!requestStaysLocal(url)) {
        info.block(true);
        ++m_blocked;
        return;
    }
    ++m_passed;
    if (isNetworkScheme(url.scheme()))
        ++m_passedNetwork;
}

int RequestBlocker::blockedCount() const { return m_blocked; }
int RequestBlocker::passedCount() const { return m_passed; }
int RequestBlocker::passedNetworkCount() const { return m_passedNetwork; }

} // namespace entiform
