#include "TestFiles.h"

#include <QFile>
#include <cstdlib>
#include <unistd.h> // setresuid

namespace {
constexpr uid_t nobody = 65534;
}

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toPercentEncoding(" ;=[]#:/'\"$()").toStdString() << '"';
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeBytes(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes.data(), bytes.size());
}

Unprivileged::Unprivileged()
{
    if (geteuid() != 0)
        return;
    // Real and effective user both, as access() checks the real one; root stays the saved one.
    m_dropped = setresuid(nobody, nobody, 0) == 0;
    m_ok = m_dropped;
}

Unprivileged::~Unprivileged()
{
    if (m_dropped && setresuid(0, 0, 0) != 0)
        std::abort();
}

bool Unprivileged::ok() const { return m_ok; }
