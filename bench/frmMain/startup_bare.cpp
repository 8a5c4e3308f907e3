// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// A bare window for comparison: a QMainWindow with one QPlainTextEdit. Prints the time from the
// start of main() to its first paint (microseconds) and the resident memory then (KiB), and exits.
#include "FirstPaint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPlainTextEdit>

using namespace entiform;

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QPlainTextEdit(&window));
    window.resize(467, 187);
    reportStartupAtFirstPaint(&window, clock);
    window.show();
    return QApplication::exec();
}
