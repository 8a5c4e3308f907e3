// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace entiform {

// Where a stored outer window rectangle (pixels) opens. Its screen is the available screen area
// it overlaps most; a rectangle that meets none of them goes to primaryTopLeft first, on the area
// that holds that point (else the first area). A rectangle that lies wholly inside its area opens
// exactly as stored; otherwise it is moved the least way into the area, and made smaller only
// where it is wider or taller than the area. With no areas at all it opens at primaryTopLeft
// with its stored size.
QRect placeWindowRect(
    const QRect& stored, const QList<QRect>& availableScreens, const QPoint& primaryTopLeft);

} // namespace entiform
