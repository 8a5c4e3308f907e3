// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QImage>
#include <QRgb>
#include <QString>
#include <cstdint>

namespace entiform {

// A picture of text drawn in one colour over the colour key (renderTextPicture), as coverage:
// pixels of the key's RGB become transparent black; every other pixel takes the text colour, with
// the text colour's share of its blend with the key as alpha (glyph cores opaque, antialiased
// edges partly transparent), so the text looks right over any background.
QImage glyphCoverage(const QImage& picture, QRgb colorKey, QRgb textColor);

// Writes glyphCoverage of the picture as a 32-bit ARGB PNG file, as SavePictureAsPng writes (the
// same statuses, an earlier file kept on failure). textColor is the colour the text was drawn in.
std::int32_t saveTextPictureAsPng(const QImage& picture, QRgb colorKey, QRgb textColor,
    const QString& fileName, QString* errorText = nullptr);

} // namespace entiform
