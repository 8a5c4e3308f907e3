// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

namespace entiform {

// Maps the Japanese Windows font names the program asks for onto installed Japanese fonts
// (fontconfig would otherwise answer them with a Latin font). Safe to call more than once.
void installFontSubstitutions();

} // namespace entiform
