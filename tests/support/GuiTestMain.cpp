// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// main() for GoogleTest programs that need a QGuiApplication (clipboard, fonts, images).
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Entiform"));
    return RUN_ALL_TESTS();
}
