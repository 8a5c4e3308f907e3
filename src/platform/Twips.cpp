// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace entiform {

namespace {

// Converts between twips and pixels from the primary screen's logical resolution, asked for anew
// on each call and separately per axis. Without a screen, or with a resolution that is not
// positive, 96 is used, so the divisions never meet a zero.
double dotsPerInch(bool horizontal)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 96.0;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? dpi : 96.0;
}

} // namespace

double twipsPerPixelX() { return 1440.0 / dotsPerInch(true); }
double twipsPerPixelY() { return 1440.0 / dotsPerInch(false); }
// Rounds to the nearest pixel: at 96 dots per inch 100 twips are 6.67 pixels, so 7.
int twipsToPixelsX(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixelX())); }
int twipsToPixelsY(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixelY())); }
double pixelsToTwipsX(int pixels) { return pixels * twipsPerPixelX(); }
double pixelsToTwipsY(int pixels) { return pixels * twipsPerPixelY(); }

} // namespace entiform
