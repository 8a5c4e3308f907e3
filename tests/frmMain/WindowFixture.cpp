// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "WindowFixture.h"

#include "PreviewHost.h"
#include "SplitterBar.h"
#include "TextBox.h"
#include "usrTextW.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace entiform {

// Gives a window test its own frmMain, program folder and settings file, and finds the window's
// controls by object name. The settings go to disk in the constructor, before create() builds the
// window that loads them; show() calls create() itself. The finders use the window without a
// check, so create() or show() must come first. The free functions check the layout of the
// controls and the order of the keys in a file.
WindowFixture::WindowFixture(const QByteArray& settings)
{
    if (!settings.isEmpty()) {
        QFile file(iniPath());
        if (file.open(QIODevice::WriteOnly))
            file.write(settings);
    }
}

// Members are destroyed in reverse order, so the window goes first and the temporary folder is
// removed after it.
WindowFixture::~WindowFixture() = default;

QString WindowFixture::folder() const { return m_dir.path(); }

QString WindowFixture::iniPath() const { return m_dir.filePath(QStringLiteral("setting.ini")); }

QByteArray WindowFixture::iniBytes() const
{
    QFile file(iniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

frmMain* WindowFixture::create()
{
    // A second call returns the same window, so show() after create() does not load the settings
    // again.
    if (!m_window)
        m_window = std::make_unique<frmMain>(frmMain::Options { folder(), iniPath() });
    return m_window.get();
}

frmMain* WindowFixture::show()
{
    create();
    m_window->show();
    m_window->activateWindow();
    // A window that does not become active gives only a warning, and the test goes on; keyClick
    // may then find no focused widget.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("window did not become active");
    return m_window.get();
}

frmMain* WindowFixture::window() const { return m_window.get(); }

usrTextW* WindowFixture::txtW() const
{
    return m_window->findChild<usrTextW*>(QStringLiteral("txtW"));
}

TextBox* WindowFixture::txt() const { return m_window->findChild<TextBox*>(QStringLiteral("txt")); }

PreviewHost* WindowFixture::wb() const
{
    return m_window->findChild<PreviewHost*>(QStringLiteral("wb"));
}

SplitterBar* WindowFixture::pic() const
{
    return m_window->findChild<SplitterBar*>(QStringLiteral("pic"));
}

QWidget* WindowFixture::pic2() const
{
    return m_window->findChild<QWidget*>(QStringLiteral("pic2"));
}

QPushButton* WindowFixture::cmd(int index) const
{
    return m_window->findChild<QPushButton*>(QStringLiteral("cmd%1").arg(index));
}

QMenu* WindowFixture::menu(const QString& name) const { return m_window->findChild<QMenu*>(name); }

QAction* WindowFixture::item(const QString& name) const
{
    return m_window->findChild<QAction*>(name);
}

void WindowFixture::keyClick(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    // No widget has the focus while the application is inactive; the key then goes to the window
    // itself.
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : m_window.get(), key, modifiers);
}

QString controlsOffView(const WindowFixture& f)
{
    const QWidget* client = f.window()->centralWidget();
    QList<const QWidget*> controls { f.txtW(), f.pic(), f.pic2(), f.txt() };
    for (int i = 0; i < 6; ++i)
        if (!f.cmd(i)->isHidden())
            controls.append(f.cmd(i));
    QStringList off;
    for (const QWidget* control : controls) {
        // The control may sit inside another widget, such as a button in the strip, so its corner
        // is mapped to the client area before the comparison.
        const QRect place(control->mapTo(client, QPoint(0, 0)), control->size());
        if (place.isEmpty() || !client->rect().contains(place))
            off.append(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                           .arg(control->objectName())
                           .arg(place.x())
                           .arg(place.y())
                           .arg(place.width())
                           .arg(place.height())
                           .arg(client->width())
                           .arg(client->height()));
    }
    return off.join(QStringLiteral("; "));
}

QStringList iniKeyOrder(const QByteArray& bytes)
{
    QStringList keys;
    for (const QByteArray& line : bytes.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        // Lines without an equals sign, such as [Entiform], and lines that begin with one hold no
        // key: "[Entiform]\nX=150\n" gives just X.
        if (equals > 0)
            keys.append(QString::fromUtf8(line.left(equals).trimmed()));
    }
    return keys;
}

} // namespace entiform
