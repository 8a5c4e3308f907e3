// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

namespace entiform {

// Writes a picture as it is (alpha included) to a PNG file through a temporary file beside
// fileName that is renamed over it, so a failed write leaves an earlier file intact. Returns
// SavePictureAsPng's statuses (modGDI.h); on failure errorText, when given, gets a reason.
std::int32_t writePngFile(const QImage& target, const QString& fileName, QString* errorText);

// Converts the picture for writing, then writes it with writePngFile. A null picture gives
// kPngStatusUnknownImageFormat without touching any file, a failed conversion (a null result)
// kPngStatusOutOfMemory.
std::int32_t writeConvertedPng(const QImage& picture,
    const std::function<QImage(const QImage&)>& convert, const QString& fileName,
    QString* errorText);

} // namespace entiform
