// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "AppIcon.h"

// The resource initialiser is declared at global scope, so it is named outside our namespace.
static void initIconResources() { Q_INIT_RESOURCE(icons); }

namespace entiform {

QIcon appIcon()
{
    // The images live in this static library: naming their initialiser keeps them linked in.
    initIconResources();
    QIcon icon;
    for (int size : { 16, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/entiform-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace entiform
