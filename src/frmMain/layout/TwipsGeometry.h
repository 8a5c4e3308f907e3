#pragma once

#include "BandLayout.h"

#include <QRect>

class QWidget;

namespace entiform {

// Pixel rectangle of a twips rectangle; edges are converted, so neighbours stay flush.
QRect twipsToPixelRect(const TwipsRect& r);

// A length or position in pixels as whole twips (rounded).
int wholeTwipsX(int pixels);
int wholeTwipsY(int pixels);

// Places a child widget at a twips rectangle of its parent.
void moveTwips(QWidget* widget, const TwipsRect& r);

} // namespace entiform
