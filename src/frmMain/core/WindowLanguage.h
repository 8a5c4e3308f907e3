// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>
#include <QStringList>

namespace entiform {

// The window's two languages: the Japanese of its sources and the English of its translation.
enum class WindowLanguage { Japanese, English };

// Japanese when a Japanese entry comes before any English one in the desktop's list of languages
// (QLocale::uiLanguages(): "ja-JP", "en_US", "ja"), English otherwise, also for an empty list or
// one that names neither.
WindowLanguage chooseWindowLanguage(const QStringList& uiLanguages);

// The language of the desktop this program runs on, by the rule above.
WindowLanguage desktopWindowLanguage();

// The read-me that Help opens from the program folder: ReadMe.txt in Japanese, ReadMe.en.txt in
// English.
QString readMeFileName(WindowLanguage language);

} // namespace entiform
