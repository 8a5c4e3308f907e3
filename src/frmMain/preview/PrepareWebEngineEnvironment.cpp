#include "PrepareWebEngineEnvironment.h"

#include "ChromiumFlags.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <unistd.h>

void PrepareWebEngineEnvironment()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    const bool offscreen = qgetenv("QT_QPA_PLATFORM").startsWith("offscreen");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
        WithChromiumFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), offscreen));
}
