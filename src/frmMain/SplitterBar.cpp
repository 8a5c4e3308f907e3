#include "SplitterBar.h"

#include "Twips.h"

#include <QMouseEvent>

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
    emit dragEnded();
    m_dragging = false;
}
