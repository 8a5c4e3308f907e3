// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "AppFonts.h"
#include "AppIcon.h"
#include "EntiformConfig.h"
#include "InfoOptions.h"
#include "TerminationSignals.h"
#include "WebEngineStartup.h"
#include "WindowTranslations.h"
#include "frmMain.h"

#include <QApplication>

using namespace entiform;

// Returns at once when answerInfoOption gives a status; otherwise prepares the application, shows
// the window and runs the event loop. The engine's settings come before QApplication, which reads
// the context-sharing attribute when constructed, and the translations before the window, so that
// its texts can find them.
int main(int argc, char** argv)
{
    if (const auto status = answerInfoOption(argc, argv))
        return *status;
    prepareDeferredWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(ENTIFORM_TITLE));
    QApplication::setApplicationVersion(QString::fromUtf8(ENTIFORM_VERSION_STRING));
    QApplication::setDesktopFileName(QStringLiteral("entiform"));
    QApplication::setWindowIcon(appIcon());
    setUpApplicationFonts();
    loadWindowTranslations();
    closeWindowsOnTerminationSignals();
    frmMain window;
    window.show();
    return QApplication::exec();
}
