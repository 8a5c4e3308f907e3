#pragma once

#include "BandLayout.h"

#include <QRect>

class QWidget;

// Pixel rectangle of a twips rectangle; edges are converted, so neighbours stay flush.
QRect TwipsToPixelRect(const TwipsRect& r);

// Pixel rectangle to twips, rounded to whole twips.
TwipsRect PixelsToTwipsRect(const QRect& r);

// Places a child widget at a twips rectangle of its parent.
void MoveTwips(QWidget* widget, const TwipsRect& r);
