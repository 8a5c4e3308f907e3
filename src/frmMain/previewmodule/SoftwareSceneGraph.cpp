// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "SoftwareSceneGraph.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace entiform {

void useSoftwareSceneGraph()
{
    // Once: the scene graph refuses a change after its first window.
    static const bool chosen = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(chosen);
}

} // namespace entiform
