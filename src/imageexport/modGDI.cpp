#include "modGDI.h"

#include <QImageWriter>
#include <QSaveFile>

namespace {

std::int32_t fail(std::int32_t status, const QString& reason, QString* errorText)
{
    if (errorText)
        *errorText = reason;
    return status;
}

// The keyed copy: key colour to transparent black, everything else opaque.
QImage keyedCopy(const QImage& picture, QRgb colorKey)
{
    QImage target = picture.convertToFormat(QImage::Format_ARGB32);
    if (target.isNull())
        return target;
    const QRgb key = colorKey & RGB_MASK;
    for (int y = 0; y < target.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < target.width(); ++x) {
            const QRgb rgb = line[x] & RGB_MASK;
            line[x] = rgb == key ? 0 : (rgb | ~RGB_MASK);
        }
    }
    return target;
}

} // namespace

std::int32_t SavePictureAsPng(
    const QImage& picture, QRgb colorKey, const QString& fileName, QString* errorText)
{
    if (picture.isNull())
        return fail(kPngStatusUnknownImageFormat, QStringLiteral("There is no picture to save."),
            errorText);

    const QImage target = keyedCopy(picture, colorKey);
    if (target.isNull())
        return fail(kPngStatusOutOfMemory,
            QStringLiteral("Not enough memory to convert the picture."), errorText);

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        const std::int32_t status = file.error() == QFileDevice::PermissionsError
            ? kPngStatusAccessDenied
            : kPngStatusWin32Error;
        return fail(status, file.errorString(), errorText);
    }

    // The writer can report success after the device failed, and commit() renames the temporary
    // file even after a failed buffered write: so the device's own state is checked first.
    QImageWriter writer(&file, "png");
    const bool written = writer.write(target);
    if (!written || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason
            = file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        file.cancelWriting();
        return fail(kPngStatusWin32Error, reason, errorText);
    }
    if (!file.commit())
        return fail(kPngStatusWin32Error, file.errorString(), errorText);
    return kPngStatusOk;
}
