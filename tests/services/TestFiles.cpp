// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TestFiles.h"

#include <QFile>

namespace entiform {

// A quote or backslash inside the text is printed as it stands, with no escape.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// The characters listed print as themselves; other bytes outside letters, digits and -._~ print as
// %XX, so CR LF shows as %0D%0A.
void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toPercentEncoding(" ;=[]#:/'\"$()").toStdString() << '"';
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file.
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

} // namespace entiform
