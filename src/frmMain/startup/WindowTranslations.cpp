// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "WindowTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace entiform {

namespace {

// Picks the window's language from the desktop's and installs one matching catalogue, keeping the
// choice in a variable that starts as Japanese. The choice stands even when the catalogue fails to
// load, because the installer's result is not looked at.
WindowLanguage chosenLanguage = WindowLanguage::Japanese;

bool installTranslator(const QString& name, const QString& folder)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // Freed by the unique_ptr when load() fails; once installed, release() keeps it from being
    // deleted on return.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, folder))
        return false;
    translator->setParent(app); // lives as long as the application
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace

WindowLanguage loadWindowTranslations()
{
    chosenLanguage = desktopWindowLanguage();
    if (chosenLanguage == WindowLanguage::English)
        installTranslator(QStringLiteral("entiform_en"), QStringLiteral(":/translations"));
    else
        installTranslator(
            QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return chosenLanguage;
}

WindowLanguage currentWindowLanguage() { return chosenLanguage; }

} // namespace entiform
