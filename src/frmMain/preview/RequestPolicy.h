#pragma once

#include <QString>
#include <QUrl>

// True for the schemes whose requests never leave the process: about, blob and data.
bool RequestStaysLocal(const QUrl& url);

// True for http, https, ftp, ws and wss.
bool IsNetworkScheme(const QString& scheme);
