// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QImage>
#include <QRect>

namespace entiform {

// A lightweight shape drawn by its container over the container's drawing: a solid rectangle
// with no border, drawn with the XOR pen (each pixel becomes its colour XOR the fill colour).
class Shape {
public:
    Shape(int left, int top, int width, int height, qint32 fillColor);

    int left() const;
    void setLeft(int left);
    int top() const;
    void setTop(int top);
    int Width() const;
    void setWidth(int width);
    int Height() const;
    void setHeight(int height);
    bool Visible() const;
    void setVisible(bool visible);
    QRect rect() const;

    // XORs the shape's rectangle of the image with the fill colour, when visible.
    void drawOnto(QImage& image) const;

private:
    int m_left;
    int m_top;
    int m_width;
    int m_height;
    qint32 m_fillColor;
    bool m_visible = false;
};

} // namespace entiform
