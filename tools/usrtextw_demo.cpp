// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// Shows the input control in Modes 0, 1 and 2 (or one of them with --mode N).
// --screenshot FILE writes the window to FILE once it is on screen, then quits.
#include "EditWindow.h"
#include "PropertyBag.h"
#include "usrTextW.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace entiform;

namespace {

// Opens a window with one text control per mode, side by side, all filled with the same twelve
// lines. The sample mixes a tab, half-width and full-width katakana and Latin text, with CR LF
// between lines. main() reads the options, has makeBox() configure and fill each control, then
// puts the focus and caret in the last one. Both the interactive run and the screenshot depend on
// the event loop started at the end.
QString sampleText()
{
    return QStringLiteral("いろはにほへと ちりぬるを\r\n"
                          "わかよたれそ つねならむ\r\n"
                          "Entiform: 文字参照に変換します。\r\n"
                          "\tタブの後の行\r\n"
                          "半角ｶﾀｶﾅ と 全角カタカナ\r\n"
                          "mail@example.jp\r\n"
                          "7 行目\r\n"
                          "8 行目\r\n"
                          "9 行目\r\n"
                          "10 行目\r\n"
                          "11 行目\r\n"
                          "12 行目");
}

// The settings go in together through a property bag, before the text is set. The parent owns the
// returned box, so the caller must not delete it.
usrTextW* makeBox(QWidget* parent, qint32 mode)
{
    auto* box = new usrTextW(parent);
    PropertyBag bag;
    bag.writeProperty(QStringLiteral("MultiLine"), true, false);
    bag.writeProperty(QStringLiteral("ScrollBars"), 3, 0);
    bag.writeProperty(QStringLiteral("BorderStyle"), 1, 0);
    bag.writeProperty(QStringLiteral("Mode"), mode, 0);
    box->ReadProperties(bag);
    box->setText(sampleText());
    box->setMinimumSize(320, 200);
    return box;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption modeOption(QStringLiteral("mode"),
        QStringLiteral("Show only the control in this Mode."), QStringLiteral("N"));
    const QCommandLineOption shotOption(QStringLiteral("screenshot"),
        QStringLiteral("Write a PNG of the window and quit."), QStringLiteral("file"));
    parser.addOptions({ modeOption, shotOption });
    parser.process(app);

    QWidget window;
    window.setWindowTitle(QStringLiteral("usrTextW"));
    auto* row = new QHBoxLayout(&window);
    QList<qint32> modes { 0, 1, 2 };
    // A value that is no number becomes 0 through toInt(), so "--mode x" shows Mode 0.
    if (parser.isSet(modeOption))
        modes = { parser.value(modeOption).toInt() };
    // Ends up as the rightmost box, Mode 2 by default. The list is never empty, so it is set
    // before use below.
    usrTextW* last = nullptr;
    for (const qint32 mode : modes) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(QStringLiteral("Mode %1").arg(mode), &window));
        last = makeBox(&window, mode);
        column->addWidget(last);
        row->addLayout(column);
    }
    // Three boxes at their minimum width of 320 take 960 of the 1000, leaving the rest for margins
    // and spacing.
    window.resize(modes.size() == 1 ? 420 : 1000, 260);
    window.show();
    // Caret on line 3, column 5, so both markers have something to follow.
    last->setFocus();
    // Selection positions count from 0, so column 5 is the line's start plus 4: the caret stands
    // after "Enti".
    last->setSelStart(usrTextW::GetLineIndex(last->hText(), 3) + 4);
    last->TextBoxScroll();

    if (parser.isSet(shotOption)) {
        const QString file = parser.value(shotOption);
        // Fires only once exec() is running, which gives the window half a second to be painted.
        // The file name is captured by copy because the local is gone by then; the window outlives
        // the loop.
        QTimer::singleShot(500, &window, [&window, file] {
            window.grab().save(file);
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
