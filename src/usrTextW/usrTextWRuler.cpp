// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Line-number gutter, column ruler and caret markers of Modes 1 and 2.
#include "usrTextW.h"

#include "EditWindow.h"
#include "TextBoxStyle.h"

#include <QTextCursor>
#include <cmath>

namespace entiform {

namespace {

int sign(qint32 value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

int nearest(qreal value) { return static_cast<int>(std::lrint(value)); }

} // namespace

void usrTextW::DrawLine(int x1, int y1, int x2, int y2) { m_surface.DrawLine(x1, y1, x2, y2); }

void usrTextW::TextBoxScroll()
{
    m_surface.Cls();
    DrawRuler();
    DrawLineNumbers();
    TextBoxCaretPosChange();
    Refresh();
    showSurface();
}

void usrTextW::DrawRuler()
{
    const qreal saved = m_surface.FontSize();
    const int gutter = gutterOffset(m_Mode);
    const int ruler = rulerOffset(m_Mode);
    const int bottom = kRulerHeight * sign(m_Mode);
    DrawLine(gutter - 2, ruler, gutter - 2, m_surface.ScaleHeight());

    const int column = nearest(m_surface.TextWidth(QStringLiteral("a")));
    if (column > 0) {
        const qint32 scrolled = m_hText ? m_hText->horizontalScrollPos() : 0;
        qint64 n = scrolled / column;
        const int x0 = gutter - scrolled % column;
        const int limit = m_surface.ScaleWidth() - gutter;
        for (int offset = 0; offset <= limit; offset += column, ++n) {
            const int x = x0 + offset;
            if (n % 10 == 0) {
                DrawLine(x, 1, x, bottom);
                m_surface.setCurrentX(x - 2);
                m_surface.setCurrentY(0);
                m_surface.setFontSize(9);
                m_surface.printNumber(n);
                m_surface.setFontSize(saved);
            } else if (n % 5 == 0) {
                DrawLine(x, 8, x, bottom);
            } else {
                DrawLine(x, 12, x, bottom);
            }
        }
    }
    m_surface.setFontSize(saved);
}

void usrTextW::DrawLineNumbers()
{
    if (m_Mode == 0)
        return;
    const int gutter = gutterOffset(m_Mode);
    const int ruler = rulerOffset(m_Mode);
    m_surface.setCurrentY(ruler);
    DrawLine(0, ruler - 1, m_surface.ScaleWidth(), ruler - 1);

    const qint64 top = m_hText ? m_hText->verticalScrollPos() : 0;
    const qint64 lines = m_hText ? m_hText->lineCount() : 0;
    // Right-aligned: the last digit of every number ends on the same whole pixel, one column
    // before the gutter's edge, whatever the widths of the font's digits.
    const int digitsEnd = nearest(gutter - m_surface.TextWidth(QStringLiteral("a")) - 3);
    const qint64 last = m_surface.ScaleHeight() - ruler + top;
    // Each number stands at the top of its line as the edit window draws it, whatever the
    // heights of the surface font and the window's font.
    qreal y = m_hText ? m_hText->y() + m_hText->firstVisibleLineTop() : ruler;
    for (qint64 i = top + 1; i <= last; ++i) {
        m_surface.setCurrentX(digitsEnd - m_surface.TextWidth(u' ' + QString::number(i)));
        m_surface.setCurrentY(std::round(y));
        m_surface.printNumber(i);
        y += m_hText ? m_hText->lineHeight(static_cast<qint32>(i - 1))
                     : m_surface.TextHeight(QStringLiteral("a"));
        // Numbers further down would fall below the surface.
        if (i >= lines || y >= m_surface.ScaleHeight())
            break;
    }
}

void usrTextW::TextBoxCaretPosChange()
{
    const QPoint caret = m_hText ? m_hText->caretPoint() : QPoint(0, 0);
    m_shpRuler[0].setVisible(caret.x() >= 0);
    m_shpRuler[0].setLeft(gutterOffset(m_Mode) + caret.x());
    m_shpRuler[1].setVisible(caret.y() >= 0);
    m_shpRuler[1].setTop(rulerOffset(m_Mode) + caret.y());
    showSurface();
}

void usrTextW::UserControl_MouseDown(qreal x, qreal y)
{
    if (m_Mode != 1)
        y -= kRulerHeight;
    if (x < kGutterWidth) {
        const qint32 line = GetTextBoxLineFromPos(m_hText, nearest(x), nearest(y));
        sJumpLine(line + 1);
        TextBoxCaretPosChange();
    }
    if (!m_hText)
        return;
    m_hText->setFocus(Qt::MouseFocusReason);
    // Shift+End: select from the caret to the end of its line.
    m_hText->moveCursor(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    TextBoxScroll();
}

} // namespace entiform
