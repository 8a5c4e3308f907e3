/*
 * Makes Qt Quick render in software; call before creating any QQuickWindow.
 */
#include "SoftwareSceneGraph.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

void UseSoftwareSceneGraph() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }
