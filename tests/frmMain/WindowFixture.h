// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "frmMain.h"

#include <QTemporaryDir>
#include <memory>

class QPushButton;

namespace entiform {

class TextBox;
class PreviewHost;
class SplitterBar;
class usrTextW;

// A window whose program folder and settings file lie in a fresh temporary folder.
class WindowFixture {
public:
    // Writes the settings file first when settings is not empty.
    explicit WindowFixture(const QByteArray& settings = {});
    ~WindowFixture();

    QString folder() const;
    QString iniPath() const;
    QByteArray iniBytes() const;

    frmMain* create(); // Load runs; the window stays hidden
    frmMain* show(); // create when needed, show, wait until active
    frmMain* window() const;

    usrTextW* txtW() const;
    TextBox* txt() const;
    PreviewHost* wb() const;
    SplitterBar* pic() const;
    QWidget* pic2() const;
    QPushButton* cmd(int index) const;
    QMenu* menu(const QString& name) const;
    QAction* item(const QString& name) const;

    // A key press and release sent to the widget that has the focus.
    void keyClick(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<frmMain> m_window;
};

// Empty when the input box, the bar, the strip with its visible buttons and the output box all
// show, each not empty and wholly inside the client area; else what is off it.
QString controlsOffView(const WindowFixture& f);

// The keys of a settings file in the order they appear.
QStringList iniKeyOrder(const QByteArray& bytes);

} // namespace entiform
