// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "WindowPlacement.h"

#include <QtGlobal>
#include <cstdint>

namespace entiform {

namespace {

std::int64_t overlapArea(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : std::int64_t { both.width() } * both.height();
}

// One side of the rectangle: made no longer than the area's, then moved the least way inside.
void fitSpan(int& start, int& length, int areaStart, int areaLength)
{
    length = qMin(length, areaLength);
    const std::int64_t end = std::int64_t { start } + length;
    const std::int64_t areaEnd = std::int64_t { areaStart } + areaLength;
    if (end > areaEnd)
        start = static_cast<int>(areaEnd - length);
    if (start < areaStart)
        start = areaStart;
}

} // namespace

QRect placeWindowRect(
    const QRect& stored, const QList<QRect>& availableScreens, const QPoint& primaryTopLeft)
{
    // A rectangle of zero size still counts as placed where it lies.
    const QRect probe(stored.topLeft(), QSize(qMax(stored.width(), 1), qMax(stored.height(), 1)));
    const QRect* area = nullptr;
    std::int64_t best = 0;
    for (const QRect& screen : availableScreens) {
        const std::int64_t overlap = overlapArea(screen, probe);
        if (overlap > best) {
            best = overlap;
            area = &screen;
        }
    }
    QRect placed = stored;
    if (!area) {
        placed.moveTopLeft(primaryTopLeft);
        for (const QRect& screen : availableScreens) {
            if (screen.contains(primaryTopLeft)) {
                area = &screen;
                break;
            }
        }
        if (!area && !availableScreens.isEmpty())
            area = &availableScreens.first();
    }
    if (!area)
        return placed;
    int x = placed.x();
    int y = placed.y();
    int width = placed.width();
    int height = placed.height();
    fitSpan(x, width, area->x(), area->width());
    fitSpan(y, height, area->y(), area->height());
    return QRect(x, y, width, height);
}

} // namespace entiform
