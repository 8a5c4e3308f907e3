// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QColor>

namespace entiform {

// A colour value of the form runtime: 0x00BBGGRR, or a system colour 0x800000nn
// (nn = the system colour index, e.g. 0x0F button face, 0x12 button text).
QColor oleColorToQColor(qint32 color);

} // namespace entiform
