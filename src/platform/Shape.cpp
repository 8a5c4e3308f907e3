// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "Shape.h"

#include "OleColor.h"

namespace entiform {

// Holds a rectangle and a fill colour and XORs them into an image supplied by the caller. A new
// shape is hidden, so drawOnto does nothing until setVisible(true).
Shape::Shape(int left, int top, int width, int height, qint32 fillColor)
    : m_left(left)
    , m_top(top)
    , m_width(width)
    , m_height(height)
    , m_fillColor(fillColor)
{
}

int Shape::left() const { return m_left; }
void Shape::setLeft(int left) { m_left = left; }
int Shape::top() const { return m_top; }
void Shape::setTop(int top) { m_top = top; }
int Shape::Width() const { return m_width; }
void Shape::setWidth(int width) { m_width = width; }
int Shape::Height() const { return m_height; }
void Shape::setHeight(int height) { m_height = height; }
bool Shape::Visible() const { return m_visible; }
void Shape::setVisible(bool visible) { m_visible = visible; }
QRect Shape::rect() const { return QRect(m_left, m_top, m_width, m_height); }

void Shape::drawOnto(QImage& image) const
{
    if (!m_visible)
        return;
    // Clipping keeps the loops below inside the image's pixels.
    const QRect area = rect().intersected(image.rect());
    if (area.isEmpty())
        return;
    // The loop treats each pixel as a 32-bit QRgb, so other formats are converted first, changing
    // the caller's image.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_RGB32);
    // Clearing the top byte leaves alpha alone. Fill 0x000000FF (red) gives mask 0x00FF0000,
    // turning white into cyan; drawing again restores white.
    const QRgb mask = oleColorToQColor(m_fillColor).rgb() & 0x00FFFFFFu;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            line[x] ^= mask;
    }
}

} // namespace entiform
