// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Draws the window icon: a rounded blue square with a white "&#". Writes entiform.svg and
// entiform-<size>.png for each size into the folder given as the only argument.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace {

// Lays the icon out once on a 256-unit canvas and renders it two ways: as SVG text and, through
// QPainter, as PNG images. Both take the lettering from glyphs() and the colours from kTop and
// kBottom. The rounded square is spelled out separately in writeSvg() and background(), so its
// numbers must be changed in both. Each PNG is painted afresh from the outlines at its own size,
// not scaled down from a larger image.
constexpr double kCanvas = 256;
const QColor kTop(0x2f, 0x80, 0xd1);
const QColor kBottom(0x1a, 0x4d, 0x8f);

QPainterPath background()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
    return path;
}

// The glyphs' outlines, centred on the canvas.
QPainterPath glyphs()
{
    // The text becomes plain outlines, so a viewer of the SVG needs no such font. The machine
    // running this does, or Qt substitutes another and the shapes change.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(132);
    QPainterPath path;
    path.addText(0, 0, font, QStringLiteral("&#"));
    // The text was placed with its baseline at 0,0, so it is centred by its measured outline. A
    // box from (10, -96) to (190, 2) has its centre at (100, -47) and moves by (28, 175).
    const QRectF box = path.boundingRect();
    path.translate(kCanvas / 2 - box.center().x(), kCanvas / 2 - box.center().y());
    return path;
}

QString svgPath(const QPainterPath& path)
{
    QString d;
    QTextStream out(&d);
    // Fixed notation keeps exponents out of the path data; 12.3456 is written as 12.35.
    out.setRealNumberPrecision(2);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            out << 'M' << e.x << ' ' << e.y;
            break;
        case QPainterPath::LineToElement:
            out << 'L' << e.x << ' ' << e.y;
            break;
        // A cubic curve fills three elements: this one holds the first control point, the next two
        // the second control point and the end. A curve at 5 also reads 6 and 7, and the loop goes
        // on at 8.
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            out << 'C' << e.x << ' ' << e.y << ' ' << c2.x << ' ' << c2.y << ' ' << end.x << ' '
                << end.y;
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    out.flush();
    return d;
}

void writeSvg(const QString& file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream s(&out);
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
         "viewBox=\"0 0 256 256\">\n"
      << "  <defs>\n    <linearGradient id=\"bg\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
      << "      <stop offset=\"0\" stop-color=\"" << kTop.name() << "\"/>\n"
      << "      <stop offset=\"1\" stop-color=\"" << kBottom.name() << "\"/>\n"
      << "    </linearGradient>\n  </defs>\n"
      << "  <rect x=\"8\" y=\"8\" width=\"240\" height=\"240\" rx=\"44\" ry=\"44\" "
         "fill=\"url(#bg)\"/>\n"
      << "  <path fill=\"#ffffff\" fill-rule=\"nonzero\" d=\"" << svgPath(glyphs()) << "\"/>\n"
      << "</svg>\n";
}

void writePng(const QString& file, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on drawing is in canvas units. At size 16 the factor is 0.0625, so the margin of 8
    // becomes half a pixel.
    p.scale(size / kCanvas, size / kCanvas);
    // Runs from the top edge of the square to its bottom edge, as the SVG gradient does over its
    // rect.
    QLinearGradient gradient(0, 8, 0, 248);
    gradient.setColorAt(0, kTop);
    gradient.setColorAt(1, kBottom);
    p.fillPath(background(), gradient);
    QPainterPath outline = glyphs();
    // Matches the nonzero rule in the SVG; the default odd-even rule would leave holes where
    // contours overlap.
    outline.setFillRule(Qt::WindingFill);
    p.fillPath(outline, Qt::white);
    p.end();
    image.save(file, "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    // Qt's font handling needs the application object before glyphs() runs.
    QGuiApplication app(argc, argv);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    writeSvg(dir.filePath(QStringLiteral("entiform.svg")));
    for (int size : { 16, 22, 24, 32, 48, 64, 128, 256, 512 })
        writePng(dir.filePath(QStringLiteral("entiform-%1.png").arg(size)), size);
    return 0;
}
