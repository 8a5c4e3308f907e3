// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "WindowLanguage.h"

namespace entiform {

// The window's texts and Qt's own (the edit boxes' context menus, dialog buttons) in the
// desktop's language (desktopWindowLanguage()): the sources are Japanese, so English installs the
// window's English catalogue, and Japanese Qt's Japanese one. Returns the language installed;
// a catalogue that cannot be loaded leaves its texts as they are in the sources.
WindowLanguage loadWindowTranslations();

// The language the last loadWindowTranslations() chose; Japanese, the sources' own, before.
WindowLanguage currentWindowLanguage();

} // namespace entiform
