// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The window's position and size in the settings file, as outer edges in screen twips.
#include "frmMain.h"

#include "TwipsGeometry.h"
#include "WindowPlacement.h"

#include "Twips.h"
#include "mod_ini.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace entiform {

namespace {

const QString kSection = QStringLiteral("Entiform");

QList<QRect> availableScreens()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

QPoint primaryTopLeft()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry().topLeft() : QPoint(0, 0);
}

} // namespace

void frmMain::LoadWindowPos()
{
    const int x = GetIniInt(kSection, QStringLiteral("X"), 0, m_settingsSource);
    const int y = GetIniInt(kSection, QStringLiteral("Y"), 0, m_settingsSource);
    const int w = GetIniInt(kSection, QStringLiteral("W"), 7000, m_settingsSource);
    const int h = GetIniInt(kSection, QStringLiteral("H"), 2800, m_settingsSource);
    const QRect stored(twipsToPixelsX(x), twipsToPixelsY(y), twipsToPixelsX(w), twipsToPixelsY(h));
    m_storedFrame = placeWindowRect(stored, availableScreens(), primaryTopLeft());
    applyStoredFrame();
}

// Sets the window's outer rectangle. Until the window system reports a frame (at load, and on
// platforms that report it late or never) the inside gets the whole size; the first time a frame
// is known, the inside is made smaller by it, once.
void frmMain::applyStoredFrame()
{
    if (!m_storedFrame || windowState() != Qt::WindowNoState)
        return;
    const QSize extra = frameGeometry().size() - geometry().size();
    if (windowHandle() && extra.isNull())
        return;
    const QRect stored = *m_storedFrame;
    if (!extra.isNull())
        m_storedFrame.reset();
    resize(qMax(stored.width() - extra.width(), 1), qMax(stored.height() - extra.height(), 1));
    // The frame's own position: a window system may otherwise keep the inside on screen.
    if (QWindow* handle = windowHandle())
        handle->setFramePosition(stored.topLeft());
    else
        move(stored.topLeft());
}

void frmMain::SaveWindowPos()
{
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect frame = frameGeometry();
    WriteIniString(kSection, QStringLiteral("X"), QString::number(wholeTwipsX(frame.x())), IniFile);
    WriteIniString(kSection, QStringLiteral("Y"), QString::number(wholeTwipsY(frame.y())), IniFile);
    WriteIniString(
        kSection, QStringLiteral("H"), QString::number(wholeTwipsY(frame.height())), IniFile);
    WriteIniString(
        kSection, QStringLiteral("W"), QString::number(wholeTwipsX(frame.width())), IniFile);
}

} // namespace entiform
