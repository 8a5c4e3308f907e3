// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "RequestPolicy.h"

#include <QStringList>

namespace entiform {

bool requestStaysLocal(const QUrl& url)
{
    const QString scheme = url.scheme();
    // QUrl returns the scheme in lower case, so a URL written "DATA:" matches too.
    return scheme == u"about" || scheme == u"blob" || scheme == u"data";
}

bool isNetworkScheme(const QString& scheme)
{
    // The comparison is case-sensitive: pass the scheme in lower case, as QUrl::scheme() gives it.
    return scheme == u"http" || scheme == u"https" || scheme == u"ftp" || scheme == u"ws"
        || scheme == u"wss";
}

bool engineLoadsScheme(const QString& scheme)
{
    // Built on the first call and kept. An empty scheme is not in the list, so a relative URL
    // counts as one the engine does not load.
    static const QStringList kSchemes = { QStringLiteral("about"), QStringLiteral("blob"),
        QStringLiteral("chrome"), QStringLiteral("data"), QStringLiteral("file"),
        QStringLiteral("filesystem"), QStringLiteral("http"), QStringLiteral("https"),
        QStringLiteral("javascript"), QStringLiteral("qrc"), QStringLiteral("view-source") };
    return kSchemes.contains(scheme);
}

} // namespace entiform
