// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "LocalServer.h"

#include <QTcpSocket>

namespace entiform {

// Listens on a free loopback port and notes each connection as it is accepted, so that a test can
// tell what was sent to it. address() gives a usable port only after listen() has succeeded;
// accept() then runs from the event loop and fills the list that requests() returns.
bool LocalServer::listen()
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalServer::accept);
    return m_server.listen(QHostAddress::LocalHost);
}

QString LocalServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

const QStringList& LocalServer::requests() const { return m_requests; }

void LocalServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        const qsizetype index = m_requests.size();
        // The entry is made at once, so a client that connects and sends nothing still counts.
        // Entries are only ever appended, so the index the lambda keeps stays valid.
        m_requests.append(QStringLiteral("(connection without data)"));
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, index] {
            m_requests[index] = QString::fromLatin1(socket->readLine(200)).trimmed();
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

} // namespace entiform
