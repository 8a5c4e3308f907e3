#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <ostream>

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, QByteArrayView bytes);

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);

// Drops root's rights (user "nobody") for its lifetime, so that file permissions hold
// for the code under test. Does nothing for other users; ok() is false when root cannot drop.
class Unprivileged {
public:
    Unprivileged();
    ~Unprivileged();
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    bool ok() const;

private:
    bool m_dropped = false;
    bool m_ok = true;
};
