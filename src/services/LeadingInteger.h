// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QByteArrayView>
#include <cstdint>

namespace entiform {

// The decimal integer at the start of the text: blanks (space, tab) skipped, one optional "+" or
// "-", then ASCII digits up to the first other byte. No digits gives 0. A number beyond the 32-bit
// range is clamped to INT32_MIN or INT32_MAX.
std::int32_t leadingInteger(QByteArrayView text);

} // namespace entiform
