#include "RequestPolicy.h"

bool RequestStaysLocal(const QUrl& url)
{
    const QString scheme = url.scheme();
    return scheme == u"about" || scheme == u"blob" || scheme == u"data";
}

bool IsNetworkScheme(const QString& scheme)
{
    return scheme == u"http" || scheme == u"https" || scheme == u"ftp" || scheme == u"ws"
        || scheme == u"wss";
}
