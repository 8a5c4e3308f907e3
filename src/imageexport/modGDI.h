// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

namespace entiform {

// RGB(240,240,240): pixels of exactly this colour become transparent in the saved picture.
inline constexpr QRgb kPngColorKey = 15790320;

// Statuses of SavePictureAsPng, numbered as GDI+ numbers them.
inline constexpr std::int32_t kPngStatusOk = 0;
inline constexpr std::int32_t kPngStatusOutOfMemory = 3;
inline constexpr std::int32_t kPngStatusWin32Error = 7;
inline constexpr std::int32_t kPngStatusAccessDenied = 12;
inline constexpr std::int32_t kPngStatusUnknownImageFormat = 13;

// Writes the picture as a 32-bit ARGB PNG file. A pixel whose red, green and blue each equal
// those of colorKey becomes transparent black (alpha 0); every other pixel keeps its colour and
// becomes opaque (the picture's own alpha is not looked at). The file is written to a temporary
// file beside fileName and renamed over it, so a failed save leaves an earlier file intact.
//
// Returns kPngStatusOk when the file was written; kPngStatusUnknownImageFormat for a null
// picture, without touching any file; kPngStatusOutOfMemory when the picture cannot be
// converted; kPngStatusAccessDenied when the target folder refuses the file; kPngStatusWin32Error
// for any other failure to write. On failure errorText, when given, gets a readable reason.
std::int32_t SavePictureAsPng(
    const QImage& picture, QRgb colorKey, const QString& fileName, QString* errorText = nullptr);

} // namespace entiform
