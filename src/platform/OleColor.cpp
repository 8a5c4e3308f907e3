// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "OleColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace entiform {

namespace {

QColor systemColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 0x04: // menu
    case 0x0F: // button face
        return palette.color(QPalette::Button);
    case 0x05: // window
        return palette.color(QPalette::Base);
    case 0x07: // menu text
    case 0x08: // window text
        return palette.color(QPalette::Text);
    case 0x0D: // highlight
        return palette.color(QPalette::Highlight);
    case 0x0E: // highlight text
        return palette.color(QPalette::HighlightedText);
    case 0x10: // button shadow
        return palette.color(QPalette::Dark);
    case 0x11: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 0x12: // button text
        return palette.color(QPalette::ButtonText);
    case 0x14: // button highlight
        return palette.color(QPalette::Light);
    default:
        return palette.color(QPalette::WindowText);
    }
}

} // namespace

QColor oleColorToQColor(qint32 color)
{
    const quint32 value = static_cast<quint32>(color);
    if (value & 0x80000000u)
        return systemColor(static_cast<int>(value & 0xFFu));
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
        static_cast<int>((value >> 16) & 0xFFu));
}

} // namespace entiform
