// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "WindowLanguage.h"

#include <QLocale>
#include <QRegularExpression>

namespace entiform {

// Picks the window's language from the desktop's preference list and derives the read-me's name
// from it. The first entry that is Japanese or English decides and others are skipped, so "fr-FR",
// "ja-JP", "en-US" gives Japanese.
WindowLanguage chooseWindowLanguage(const QStringList& uiLanguages)
{
    for (const QString& entry : uiLanguages) {
        // The primary subtag: "ja" of "ja-JP", "ja_JP.UTF-8" or "ja@x".
        const QString primary
            = entry.section(QRegularExpression(QStringLiteral("[-_.@]")), 0, 0).toLower();
        // Comparing the whole subtag keeps longer codes that merely start with these letters from
        // matching.
        if (primary == u"ja")
            return WindowLanguage::Japanese;
        if (primary == u"en")
            return WindowLanguage::English;
    }
    return WindowLanguage::English;
}

WindowLanguage desktopWindowLanguage()
{
    return chooseWindowLanguage(QLocale::system().uiLanguages());
}

QString readMeFileName(WindowLanguage language)
{
    return language == WindowLanguage::Japanese ? QStringLiteral("ReadMe.txt")
                                                : QStringLiteral("ReadMe.en.txt");
}

} // namespace entiform
