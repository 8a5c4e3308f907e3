// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include "ReferenceMix.h"

#include <string>
#include <string_view>

namespace entiform {

// Encodes UTF-16 as EncodeReferences does, with the radix of each reference taken from mix
// (line breaks take no choice), and leaves mix after the choices it made.
std::u16string encodeMixed(std::u16string_view text, bool lineBreakFlag, ReferenceMix& mix);

} // namespace entiform
