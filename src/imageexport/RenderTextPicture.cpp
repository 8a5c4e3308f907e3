#include "RenderTextPicture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringView>
#include <QVector>
#include <algorithm>

namespace {

constexpr auto kFormat = QImage::Format_ARGB32_Premultiplied;

// Units of one line that are ever measured: far more than kMaxPictureSide pixels of any font.
constexpr qsizetype kMaxLineUnits = qsizetype(4) * kMaxPictureSide;

QVector<QStringView> splitLines(QStringView text)
{
    QVector<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.sliced(start));
    return lines;
}

QStringView measuredPart(QStringView line)
{
    if (line.size() <= kMaxLineUnits)
        return line;
    qsizetype end = kMaxLineUnits;
    if (line[end - 1].isHighSurrogate())
        --end;
    return line.first(end);
}

QRgb distinctForeground(QRgb foreground, QRgb background)
{
    if ((foreground & RGB_MASK) != (background & RGB_MASK))
        return foreground;
    const int blue = qBlue(foreground);
    return qRgb(qRed(foreground), qGreen(foreground), blue > 0 ? blue - 1 : 1);
}

} // namespace

QImage RenderTextPicture(const QString& text, const QFont& font, QRgb background, QRgb foreground)
{
    // Metrics of an image of the same kind as the target, so that both use the same resolution.
    const QImage probe(1, 1, kFormat);
    const QFontMetrics metrics(font, &probe);
    const int lineSpacing = std::max(1, metrics.lineSpacing());

    const QVector<QStringView> lines = splitLines(text);
    const qint64 fullHeight = qint64(lines.size()) * lineSpacing;
    const int height = static_cast<int>(std::min<qint64>(fullHeight, kMaxPictureSide));
    const qsizetype shownLines = std::min<qsizetype>(lines.size(), height / lineSpacing + 1);

    int widest = 1;
    for (qsizetype i = 0; i < shownLines; ++i) {
        const QString part = measuredPart(lines[i]).toString();
        widest = std::max(widest, std::min(metrics.horizontalAdvance(part), kMaxPictureSide));
    }
    const int width = widest;
    const int cappedHeight = static_cast<int>(
        std::min<qint64>(height, std::max<qint64>(1, kMaxPicturePixels / width)));

    QImage picture(width, cappedHeight, kFormat);
    if (picture.isNull())
        return picture;
    picture.fill(QColor::fromRgb(background));

    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(distinctForeground(foreground, background)));
    for (qsizetype i = 0; i < shownLines && i * lineSpacing < cappedHeight; ++i) {
        const QStringView line = measuredPart(lines[i]);
        if (!line.isEmpty())
            painter.drawText(
                0, static_cast<int>(i) * lineSpacing + metrics.ascent(), line.toString());
    }
    painter.end();
    return picture;
}
