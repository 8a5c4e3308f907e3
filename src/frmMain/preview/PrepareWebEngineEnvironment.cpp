// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "PrepareWebEngineEnvironment.h"

#include "ChromiumFlags.h"
#include "EngineLog.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <unistd.h>

namespace entiform {

void prepareWebEngineEnvironment()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // On Linux the engine shows its page to assistive technologies only when asked to; it then
    // builds its accessibility tree only while one listens.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    const bool offscreen = qgetenv("QT_QPA_PLATFORM").startsWith("offscreen");
    const bool quiet = !engineLogWanted();
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
        withChromiumFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), offscreen, quiet));
    quietEngineStartMessages();
}

} // namespace entiform
