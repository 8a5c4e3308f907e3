// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "RenderTextPicture.h"

#include <QFontMetrics>
#include <QStringView>
#include <QVector>

class QPainter;

namespace entiform {

// Units of one line that are ever measured or drawn: far more than kMaxPictureSide pixels of any
// font.
inline constexpr qsizetype kMaxLineUnits = qsizetype(4) * kMaxPictureSide;

// The lines of a text, each ended by CR LF, LF or a lone CR.
QVector<QStringView> splitTextLines(QStringView text);

// The part of a line that is measured and drawn: at most kMaxLineUnits units, never ending in the
// first half of a pair.
QStringView measuredLinePart(QStringView line);

// Metrics of the font on a picture of the kind the text is drawn into.
QFontMetrics pictureFontMetrics(const QFont& font);

// The width of a line on the picture, and the line drawn with its baseline at y: text in the
// font, emoji sequences whole in the colour emoji font.
int pictureLineWidth(QStringView line, const QFont& font, const QFontMetrics& metrics);
void drawPictureLine(QPainter& painter, QStringView line, int baseline);

} // namespace entiform
