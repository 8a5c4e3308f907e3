// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace entiform {

bool loadQtTranslations()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(
            QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    translator->setParent(app); // lives as long as the application
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace entiform
