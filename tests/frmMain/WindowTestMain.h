// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "AppFonts.h"
#include "WebEngineStartup.h"
#include "WindowTranslations.h"

#include <QApplication>
#include <QTest>

namespace entiform {

// main() of a window test: the engine's environment before the application, then the
// application's own set-up.
#define ENTIFORM_WINDOW_TEST_MAIN(TestObject)                                                      \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        prepareDeferredWebEngine();                                                                \
        QApplication app(argc, argv);                                                              \
        QApplication::setApplicationName(QStringLiteral("Entiform"));                              \
        setUpApplicationFonts();                                                                   \
        loadWindowTranslations();                                                                  \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

} // namespace entiform
