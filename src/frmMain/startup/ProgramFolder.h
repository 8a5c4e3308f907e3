// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>

namespace entiform {

// The folder that holds the running executable, with links resolved, without a trailing
// separator.
QString programFolder();

} // namespace entiform
