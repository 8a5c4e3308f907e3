#include "SplitterBar.h"

#include "Twips.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

QAccessibleInterface* createSplitterBarAccessible(const QString& key, QObject* object)
{
    if (key == QLatin1String("SplitterBar"))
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
    setAccessibleName(QStringLiteral("分割バー"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

bool SplitterBar::Dragging() const { return m_dragging; }

void SplitterBar::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() != Qt::NoModifier
        || (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down)) {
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
