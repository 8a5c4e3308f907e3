#pragma once

#include <QString>
#include <cstdint>

// The encoder and the wrappers on QStrings, without copies of the (large) results.
QString EncodeText(const QString& text, std::int16_t radix, bool lineBreakFlag);
QString WrapText(const QString& encoded, std::int16_t item, std::int16_t radix);
