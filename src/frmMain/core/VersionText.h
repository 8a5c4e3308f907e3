// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>

namespace entiform {

// The text of the version box: title, " Ver", major.minor.revision, a TAB, the author line.
QString versionText(const QString& title, int major, int minor, int revision);

} // namespace entiform
