// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace entiform {

// The persistent drawing of a control or picture box (auto-redraw): a bitmap drawn with the
// form runtime's Cls, Print and lines, measured in pixels, repainted from by its owner.
class DrawingSurface {
public:
    DrawingSurface();

    const QImage& Image() const;
    // Follows the owner's size; the drawing is kept, new parts show the background colour.
    void Resize(int width, int height);
    int ScaleWidth() const;
    int ScaleHeight() const;

    QColor BackColor() const;
    void setBackColor(const QColor& color);
    QColor ForeColor() const;
    void setForeColor(const QColor& color);
    QFont Font() const;
    void setFont(const QFont& font);
    qreal FontSize() const;
    void setFontSize(qreal points);

    qreal CurrentX() const;
    void setCurrentX(qreal x);
    qreal CurrentY() const;
    void setCurrentY(qreal y);

    // Clears to the background colour and moves the print position to (0, 0).
    void Cls();
    // Draws the text with its top left at the print position, then moves to the next line.
    void Print(const QString& text);
    // A number as the runtime prints it: a blank (or the minus sign) before it, a blank after.
    void printNumber(qint64 number);
    static QString numberText(qint64 number);
    qreal TextWidth(const QString& text) const;
    qreal TextHeight(const QString& text) const;

    // A one-pixel line in the foreground colour; the end point is not drawn.
    void DrawLine(int x1, int y1, int x2, int y2);

private:
    QImage m_image;
    QColor m_backColor;
    QColor m_foreColor;
    QFont m_font;
    qreal m_currentX = 0;
    qreal m_currentY = 0;
};

} // namespace entiform
