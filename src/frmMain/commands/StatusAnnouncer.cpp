// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "StatusAnnouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace entiform {

namespace {

QAccessibleInterface* createNotification(const QString& key, QObject* object)
{
    if (key == QLatin1String(StatusAnnouncer::staticMetaObject.className()))
        if (auto* widget = qobject_cast<StatusAnnouncer*>(object))
            return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

} // namespace

StatusAnnouncer::StatusAnnouncer(QWidget* parent)
    : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(createNotification);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // One pixel under the other controls: on view for assistive technologies, not for the eye.
    setGeometry(0, 0, 1, 1);
    lower();
    hide();
}

void StatusAnnouncer::announce(const QString& message)
{
    setAccessibleName(message);
    hide();
    show();
}

} // namespace entiform
