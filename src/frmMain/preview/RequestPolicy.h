// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>
#include <QUrl>

namespace entiform {

// True for the schemes whose requests never leave the process: about, blob and data.
bool requestStaysLocal(const QUrl& url);

// True for http, https, ftp, ws and wss.
bool isNetworkScheme(const QString& scheme);

// True for the schemes the engine loads itself (about, blob, data, file, filesystem, http, https,
// javascript, qrc, view-source, chrome). The engine hands any other scheme to the desktop.
bool engineLoadsScheme(const QString& scheme);

} // namespace entiform
