// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

namespace entiform {

// Twips (1/1440 inch) and pixels: the main window and its boxes are measured in twips, the
// inside of the input control in pixels. 15 twips a pixel at 96 logical dots per inch.
double twipsPerPixelX();
double twipsPerPixelY();
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(int pixels);
double pixelsToTwipsY(int pixels);

} // namespace entiform
