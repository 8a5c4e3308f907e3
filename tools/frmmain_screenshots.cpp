// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// Screenshots of the window for the documentation: Japanese input encoded with F1, then shown
// rendered with F3, in the desktop's language. Run under a display (Xvfb will do):
//   frmmain_screenshots <folder>   writes screenshot-encode.png and screenshot-preview.png,
//                                  or screenshot-encode-en.png and screenshot-preview-en.png when
//                                  the window is in English (LANG=en_US.UTF-8)
#include "AppFonts.h"
#include "AppIcon.h"
#include "PreviewHost.h"
#include "WebEngineStartup.h"
#include "WindowTranslations.h"
#include "frmMain.h"
#include "usrTextW.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>
#include <optional>

using namespace entiform;

namespace {

QPixmap grab(QWidget& window)
{
    QScreen* screen = window.screen();
    // The window manager's frame comes a little after the window: wait for its title bar.
    (void)QTest::qWaitFor(
        [&window] { return window.frameGeometry().top() < window.geometry().top(); }, 3000);
    QTest::qWait(200);
    const QRect frame = window.frameGeometry();
    QPixmap shot = screen
        ? screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        : QPixmap();
    return shot.isNull() ? window.grab() : shot;
}

void keyUp(QWidget& window, Qt::Key key)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &window, key);
}

} // namespace

int main(int argc, char** argv)
{
    prepareDeferredWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Entiform"));
    QApplication::setWindowIcon(appIcon());
    setUpApplicationFonts();
    const QString suffix = loadWindowTranslations() == WindowLanguage::English
        ? QStringLiteral("-en.png")
        : QStringLiteral(".png");
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QTemporaryDir folder;
    frmMain window(
        frmMain::Options { folder.path(), folder.filePath(QStringLiteral("setting.ini")) });
    window.show();
    window.resize(620, 330);
    window.move(24, 24); // the frame, title bar and icon included, well on the screen
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        std::printf("window not active\n");

    auto* txtW = window.findChild<usrTextW*>(QStringLiteral("txtW"));
    txtW->setFocus();
    // Japanese arrives as an input method commits it.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("山田 太郎"));
    QApplication::sendEvent(QApplication::focusWidget(), &commit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("info@example.jp"));
    keyUp(window, Qt::Key_F1);
    QTest::qWait(300);
    const bool encodeSaved
        = grab(window).save(out.filePath(QStringLiteral("screenshot-encode") + suffix));

    txtW->setText(QStringLiteral("&#23665;&#30000; &#x592A;&#x90CE;<br>\r\n"
                                 "<b>&#105;&#110;&#102;&#111;&#64;&#101;&#120;&#97;&#109;&#112;"
                                 "&#108;&#101;&#46;&#106;&#112;</b>"));
    keyUp(window, Qt::Key_F3);
    auto* wb = window.findChild<PreviewHost*>(QStringLiteral("wb"));
    const bool shown = QTest::qWaitFor(
        [wb] {
            auto body = std::make_shared<std::optional<QString>>();
            wb->readBodyHtml([body](const QString& html) { *body = html; });
            return QTest::qWaitFor([&body] { return body->has_value(); }, 10000)
                && body->value().contains(QStringLiteral("山田"));
        },
        30000);
    if (!shown)
        std::printf("preview not filled\n");
    QTest::qWait(1500); // let the engine's compositor put the frame on screen
    const bool previewSaved
        = grab(window).save(out.filePath(QStringLiteral("screenshot-preview") + suffix));
    std::printf("encode %s, preview %s\n", encodeSaved ? "saved" : "failed",
        previewSaved ? "saved" : "failed");
    window.close();
    return encodeSaved && previewSaved ? 0 : 1;
}
