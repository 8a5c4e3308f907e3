// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QByteArray>
#include <QString>

namespace entiform {

// Conversion between UTF-16 and code page 932 (Shift_JIS as Windows has it), through iconv.
// A character the code page lacks becomes '?', as the system's converter does.
QByteArray toCodePage932(QStringView text);

// Bytes that do not form a character become U+FFFD; an incomplete double-byte character at the
// end (a lone lead byte) is dropped.
QString fromCodePage932(QByteArrayView bytes);

} // namespace entiform
