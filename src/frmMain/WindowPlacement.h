#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Where a stored outer window rectangle (pixels) opens: as stored, unless it meets none of the
// available screen areas; then at primaryTopLeft with its stored size.
QRect PlaceWindowRect(
    const QRect& stored, const QList<QRect>& availableScreens, const QPoint& primaryTopLeft);
