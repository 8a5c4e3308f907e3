#pragma once

// Twips (1/1440 inch) and pixels: the main window and its boxes are measured in twips, the
// inside of the input control in pixels. 15 twips a pixel at 96 logical dots per inch.
double TwipsPerPixelX();
double TwipsPerPixelY();
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
double PixelsToTwipsX(int pixels);
double PixelsToTwipsY(int pixels);
