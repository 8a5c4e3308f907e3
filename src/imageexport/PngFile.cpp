// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "PngFile.h"

#include "modGDI.h"

#include <QImageWriter>
#include <QSaveFile>

namespace entiform {

namespace {

std::int32_t pngFailure(std::int32_t status, const QString& reason, QString* errorText)
{
    if (errorText)
        *errorText = reason;
    return status;
}

} // namespace

std::int32_t writePngFile(const QImage& target, const QString& fileName, QString* errorText)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        const std::int32_t status = file.error() == QFileDevice::PermissionsError
            ? kPngStatusAccessDenied
            : kPngStatusWin32Error;
        return pngFailure(status, file.errorString(), errorText);
    }

    // The writer can report success after the device failed, and commit() renames the temporary
    // file even after a failed buffered write: so the device's own state is checked first.
    QImageWriter writer(&file, "png");
    const bool written = writer.write(target);
    if (!written || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason
            = file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        file.cancelWriting();
        return pngFailure(kPngStatusWin32Error, reason, errorText);
    }
    if (!file.commit())
        return pngFailure(kPngStatusWin32Error, file.errorString(), errorText);
    return kPngStatusOk;
}

std::int32_t writeConvertedPng(const QImage& picture,
    const std::function<QImage(const QImage&)>& convert, const QString& fileName,
    QString* errorText)
{
    if (picture.isNull())
        return pngFailure(kPngStatusUnknownImageFormat,
            QStringLiteral("There is no picture to save."), errorText);
    const QImage target = convert(picture);
    if (target.isNull())
        return pngFailure(kPngStatusOutOfMemory,
            QStringLiteral("Not enough memory to convert the picture."), errorText);
    return writePngFile(target, fileName, errorText);
}

} // namespace entiform
