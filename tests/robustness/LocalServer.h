// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QObject>
#include <QStringList>
#include <QTcpServer>

namespace entiform {

// A server on the loopback address that notes every connection made to it and the first line
// sent on it (the request line for HTTP).
class LocalServer : public QObject {
    Q_OBJECT
public:
    bool listen();
    // "http://127.0.0.1:<port>"
    QString address() const;
    const QStringList& requests() const;

private:
    void accept();

    QTcpServer m_server;
    QStringList m_requests;
};

} // namespace entiform
