// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QFont>
#include <QImage>
#include <QRgb>
#include <QString>

namespace entiform {

// Largest picture renderTextPicture makes: lines beyond it are neither measured nor drawn, and
// a line is cut at its right edge.
inline constexpr int kMaxPictureSide = 32767;
inline constexpr qint64 kMaxPicturePixels = qint64(1) << 25;

inline constexpr auto kTextPictureFormat = QImage::Format_ARGB32_Premultiplied;

// Draws the text into a new opaque picture filled with the background colour. Every line (ended
// by CR LF, LF or a lone CR) is a row of the font's line spacing, so the picture is as high as all
// lines and as wide as the widest line, drawn in the foreground colour from the top-left corner
// with the font's usual antialiasing (edge pixels blend the two colours). When the foreground
// has the background's RGB, the text is drawn one step darker in blue so that it stays apart
// from the background. Alpha of both colours is ignored.
//
// An empty text, or one of empty lines only, gives a picture one pixel wide and as high as its
// lines, all background. A null image comes back only when memory for the picture runs out.
QImage renderTextPicture(const QString& text, const QFont& font, QRgb background, QRgb foreground);

// The colour renderTextPicture draws the text in: the foreground, or one step darker in blue when
// it has the background's RGB.
QRgb textPictureForeground(QRgb foreground, QRgb background);

// Whether renderTextPicture's picture holds the whole text: all lines within kMaxPictureSide
// pixels high, each line within kMaxPictureSide pixels and kMaxLineUnits units wide, and no more
// than kMaxPicturePixels pixels in all.
bool textPictureFits(const QString& text, const QFont& font);

} // namespace entiform
