// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TransientNotice.h"

#include <algorithm>

namespace entiform {

namespace {

constexpr int kShowMilliseconds = 6000;

} // namespace

TransientNotice::TransientNotice(QWidget* parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(2);
    setTextFormat(Qt::PlainText);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kShowMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void TransientNotice::showMessage(const QString& message)
{
    m_message = message;
    fit();
    raise();
    show();
    // Starting a running timer begins its interval again, so a message that replaces another gets
    // the full show time.
    m_timer.start();
}

QString TransientNotice::message() const { return m_message; }

void TransientNotice::place(const QRect& area)
{
    m_area = area;
    fit();
}

void TransientNotice::setShowTime(int milliseconds) { m_timer.setInterval(milliseconds); }

// Works from m_message, not from the label's text, so a wider area brings back what was elided in
// a narrower one. Before the first place call the area is empty, and the notice gets zero size.
void TransientNotice::fit()
{
    const int frame = 2 * (frameWidth() + margin());
    const int room = std::max(0, m_area.width() - frame);
    setText(fontMetrics().elidedText(m_message, Qt::ElideMiddle, room));
    const int width = std::min(m_area.width(), fontMetrics().horizontalAdvance(text()) + frame + 1);
    const int height = std::min(m_area.height(), sizeHint().height());
    // QRect's bottom is top + height - 1, hence the + 1: for an area from 100 to 499 and a height
    // of 20, the notice starts at 480 and ends on 499.
    setGeometry(
        m_area.left(), m_area.bottom() + 1 - height, std::max(0, width), std::max(0, height));
}

} // namespace entiform
