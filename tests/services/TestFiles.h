// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <ostream>

#include "Unprivileged.h"

namespace entiform {

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, QByteArrayView bytes);

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);

} // namespace entiform
