#include "WindowPlacement.h"

QRect PlaceWindowRect(
    const QRect& stored, const QList<QRect>& availableScreens, const QPoint& primaryTopLeft)
{
    // A rectangle of zero size still counts as placed where it lies.
    const QRect probe(stored.topLeft(), QSize(qMax(stored.width(), 1), qMax(stored.height(), 1)));
    for (const QRect& screen : availableScreens) {
        if (screen.intersects(probe))
            return stored;
    }
    return QRect(primaryTopLeft, stored.size());
}
