// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "PreviewPaneAccessible.h"

#include "PreviewPane.h"

namespace entiform {

namespace {

// Gives Qt's accessibility layer an interface for the pane whose child list depends on visibility.
// install registers the factory, which answers only when the key is the pane's class name and the
// object casts to it; otherwise it returns null. The three child queries share one visibility
// test, so that count, lookup and index agree, while childrenChanged announces the matching
// change.
QAccessibleInterface* createPreviewPaneAccessible(const QString& key, QObject* object)
{
    if (key == QLatin1String(PreviewPane::staticMetaObject.className()))
        if (auto* pane = qobject_cast<PreviewPane*>(object))
            return new PreviewPaneAccessible(pane);
    return nullptr;
}

} // namespace

PreviewPaneAccessible::PreviewPaneAccessible(QWidget* pane)
    : QAccessibleWidget(pane)
{
}

int PreviewPaneAccessible::childCount() const
{
    return widget()->isVisible() ? QAccessibleWidget::childCount() : 0;
}

QAccessibleInterface* PreviewPaneAccessible::child(int index) const
{
    return widget()->isVisible() ? QAccessibleWidget::child(index) : nullptr;
}

int PreviewPaneAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return widget()->isVisible() ? QAccessibleWidget::indexOfChild(child) : -1;
}

void PreviewPaneAccessible::childrenChanged(QWidget* pane, bool shown)
{
    if (!QAccessible::isActive())
        return;
    const QList<QWidget*> children = pane->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        // Separate windows and explicitly hidden children get no event. isVisible would not do
        // here: children of a hidden pane are not visible, yet their leaving has to be announced.
        if (child->isWindow() || child->isHidden())
            continue;
        QAccessibleEvent event(
            child, shown ? QAccessible::ObjectCreated : QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&event);
    }
}

void PreviewPaneAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(createPreviewPaneAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace entiform
