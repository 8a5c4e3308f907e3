/*
 * Turns mouse input on a thin strip into drag signals and paints the strip as a splitter handle.
 * The bar does not move itself: whoever receives dragMoved has to place it. One flag, set by the
 * left press, decides whether moves and releases are reported and whether the grip looks sunken.
 */
#include "SplitterBar.h"

#include "Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

SplitterBar::SplitterBar(QWidget* parent)
    : QWidget(parent)
{
    setCursor(Qt::SizeVerCursor);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

bool SplitterBar::Dragging() const { return m_dragging; }

void SplitterBar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_dragging = true;
        setBackgroundRole(QPalette::Dark);
        // Above the strip and the output area it moves over.
        raise();
        update();
    }
    e->accept();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    if (!m_dragging)
        return;
    emit dragMoved(PixelsToTwipsY(qRound(e->position().y())));
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (!m_dragging)
        return;
    setBackgroundRole(QPalette::Button);
    update();
    // Emitted before the flag is cleared, so a directly connected slot still sees Dragging() as
    // true.
    emit dragEnded();
    m_dragging = false;
}

void SplitterBar::paintEvent(QPaintEvent* /*e*/)
{
    // The desktop's grip of a splitter handle over the background colour.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // Without this flag a style draws the handle of a vertical splitter, which is a bar lying
    // across the window.
    option.state &= ~QStyle::State_Horizontal;
    if (m_dragging)
        option.state |= QStyle::State_Sunken;
    style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
}
