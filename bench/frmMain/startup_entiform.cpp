// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The program's start-up as main() does it, with the settings in a temporary folder. Prints the
// time from the start of main() to the window's first paint (microseconds) and the resident
// memory then (KiB), and exits.
#include "FirstPaint.h"

#include "AppFonts.h"
#include "AppIcon.h"
#include "WebEngineStartup.h"
#include "frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace entiform;

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    prepareDeferredWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Entiform"));
    QApplication::setWindowIcon(appIcon());
    setUpApplicationFonts();
    QTemporaryDir folder;
    frmMain window(
        frmMain::Options { folder.path(), folder.filePath(QStringLiteral("setting.ini")) });
    reportStartupAtFirstPaint(&window, clock);
    window.show();
    return QApplication::exec();
}
