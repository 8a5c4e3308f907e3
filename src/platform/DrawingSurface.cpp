// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "DrawingSurface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cstdlib>

namespace entiform {

// Keeps a bitmap that text and lines are drawn into at once, with the colours, the font and the
// print position held beside it. The setters only store their value: a new font or foreground
// shows from the next drawing call, a new background from the next Cls or growth. Print draws at
// the print position and then moves it down by the height that TextHeight gives. Resize keeps both
// sides at one pixel or more.
DrawingSurface::DrawingSurface()
    : m_image(1, 1, QImage::Format_RGB32)
    , m_backColor(Qt::white)
    , m_foreColor(Qt::black)
{
    m_image.fill(m_backColor);
}

const QImage& DrawingSurface::Image() const { return m_image; }

void DrawingSurface::Resize(int width, int height)
{
    width = qMax(width, 1);
    height = qMax(height, 1);
    if (width == m_image.width() && height == m_image.height())
        return;
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(m_backColor);
    QPainter painter(&resized);
    // Drawn from the top left, so shrinking cuts off the right and bottom parts for good.
    painter.drawImage(0, 0, m_image);
    painter.end();
    m_image = resized;
}

int DrawingSurface::ScaleWidth() const { return m_image.width(); }
int DrawingSurface::ScaleHeight() const { return m_image.height(); }

QColor DrawingSurface::BackColor() const { return m_backColor; }
void DrawingSurface::setBackColor(const QColor& color) { m_backColor = color; }
QColor DrawingSurface::ForeColor() const { return m_foreColor; }
void DrawingSurface::setForeColor(const QColor& color) { m_foreColor = color; }
QFont DrawingSurface::Font() const { return m_font; }
void DrawingSurface::setFont(const QFont& font) { m_font = font; }
// QFont gives -1 here when the font's size was set in pixels.
qreal DrawingSurface::FontSize() const { return m_font.pointSizeF(); }

void DrawingSurface::setFontSize(qreal points)
{
    // QFont takes only sizes above zero; other values leave the font as it is.
    if (points > 0)
        m_font.setPointSizeF(points);
}

qreal DrawingSurface::CurrentX() const { return m_currentX; }
void DrawingSurface::setCurrentX(qreal x) { m_currentX = x; }
qreal DrawingSurface::CurrentY() const { return m_currentY; }
void DrawingSurface::setCurrentY(qreal y) { m_currentY = y; }

void DrawingSurface::Cls()
{
    m_image.fill(m_backColor);
    m_currentX = 0;
    m_currentY = 0;
}

void DrawingSurface::Print(const QString& text)
{
    // Text wholly above or below the bitmap is not drawn, but the print position still moves on.
    if (m_currentY < m_image.height() && m_currentY + TextHeight(text) > 0) {
        QPainter painter(&m_image);
        painter.setFont(m_font);
        painter.setPen(m_foreColor);
        const QFontMetricsF metrics(m_font, &m_image);
        // drawText wants the baseline, so the ascent is added to the top of the line.
        painter.drawText(QPointF(m_currentX, m_currentY + metrics.ascent()), text);
    }
    m_currentX = 0;
    m_currentY += TextHeight(text);
}

QString DrawingSurface::numberText(qint64 number)
{
    const QString digits = QString::number(number);
    // 5 becomes " 5 " and -5 becomes "-5 ".
    return number < 0 ? digits + u' ' : u' ' + digits + u' ';
}

void DrawingSurface::printNumber(qint64 number) { Print(numberText(number)); }

qreal DrawingSurface::TextWidth(const QString& text) const
{
    return QFontMetricsF(m_font, &m_image).horizontalAdvance(text);
}

qreal DrawingSurface::TextHeight(const QString& text) const
{
    const QFontMetricsF metrics(m_font, &m_image);
    // Empty text counts as one line. Two line feeds make three lines: one full height plus two
    // line spacings.
    const qsizetype lines = text.count(u'\n') + 1;
    return metrics.height() + static_cast<qreal>(lines - 1) * metrics.lineSpacing();
}

// Bresenham's algorithm: error tells which axis steps next. From (0, 0) to (3, 1), dx is 3, dy is
// -1 and error starts at 2, which sets (0, 0), (1, 0) and (2, 1). Equal end points draw nothing.
void DrawingSurface::DrawLine(int x1, int y1, int x2, int y2)
{
    const QRgb color = m_foreColor.rgb();
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        // Points off the bitmap are skipped one by one, so a line may start or end outside it.
        if (m_image.valid(x, y))
            m_image.setPixel(x, y, color);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

} // namespace entiform
