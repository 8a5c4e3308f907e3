// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QIcon>

namespace entiform {

// The program's icon in all its sizes.
QIcon appIcon();

} // namespace entiform
