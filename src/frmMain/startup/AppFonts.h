// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

namespace entiform {

// Font set-up of the application: the substitutes for the Japanese face names the program asks
// for, and a Japanese family behind the user-interface font so that captions never show boxes.
void setUpApplicationFonts();

} // namespace entiform
