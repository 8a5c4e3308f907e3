// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "SplitterBar.h"

#include "Twips.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace entiform {

namespace {

QAccessibleInterface* createSplitterBarAccessible(const QString& key, QObject* object)
{
    if (key == QLatin1String(SplitterBar::staticMetaObject.className()))
        if (auto* bar = qobject_cast<SplitterBar*>(object))
            return new QAccessibleWidget(bar, QAccessible::Separator);
    return nullptr;
}

} // namespace

SplitterBar::SplitterBar(QWidget* parent)
    : QWidget(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(createSplitterBarAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    setCursor(Qt::SizeVerCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(tr("分割バー"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

bool SplitterBar::Dragging() const { return m_dragging; }

void SplitterBar::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update();
}

void SplitterBar::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
}

void SplitterBar::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() != Qt::NoModifier || (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down)) {
        QWidget::keyPressEvent(e);
        return;
    }
    emit keyMoved(e->key() == Qt::Key_Up ? -1 : 1);
}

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
    emit dragMoved(pixelsToTwipsY(qRound(e->position().y())));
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

void SplitterBar::paintEvent(QPaintEvent* /*e*/)
{
    // The desktop's grip of a splitter handle over the background colour.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.state &= ~QStyle::State_Horizontal;
    if (m_dragging)
        option.state |= QStyle::State_Sunken;
    style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
    // A bar a few pixels high has no room for a frame: with the keyboard focus it shows in the
    // selection colour instead.
    if (hasFocus() && !m_dragging)
        painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
}

} // namespace entiform
