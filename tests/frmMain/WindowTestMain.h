#pragma once

#include "AppFonts.h"
#include "QtTranslations.h"
#include "WebEngineStartup.h"

#include <QApplication>
#include <QTest>

// main() of a window test: the engine's environment before the application, then the
// application's own set-up.
#define ENTIFORM_WINDOW_TEST_MAIN(TestObject)                                                      \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        PrepareDeferredWebEngine();                                                                \
        QApplication app(argc, argv);                                                              \
        QApplication::setApplicationName(QStringLiteral("Entiform"));                              \
        SetUpApplicationFonts();                                                                   \
        LoadQtTranslations();                                                                      \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
