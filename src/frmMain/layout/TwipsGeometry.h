// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "BandLayout.h"

#include <QRect>
#include <QSize>

class QWidget;

namespace entiform {

// Pixel rectangle of a twips rectangle; edges are converted, so neighbours stay flush.
QRect twipsToPixelRect(const TwipsRect& r);

// A length or position in pixels as whole twips (rounded).
int wholeTwipsX(int pixels);
int wholeTwipsY(int pixels);

// The least pixel size that holds a twips size (rounded up).
QSize pixelSizeHolding(int twipsWidth, int twipsHeight);

// Places a child widget at a twips rectangle of its parent.
void moveTwips(QWidget* widget, const TwipsRect& r);

} // namespace entiform
