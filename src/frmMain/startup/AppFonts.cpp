// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "AppFonts.h"

#include "FontSubstitutions.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace entiform {

// Installs the substitutions, then appends two Japanese families to the application font's list.
// They come after the families already there, so they serve characters those lack, and a family
// already listed is not repeated.
void setUpApplicationFonts()
{
    installFontSubstitutions();
    QFont font = QApplication::font();
    QStringList families = font.families();
    if (families.isEmpty())
        families.append(font.family());
    for (const QString& japanese : { QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic") }) {
        if (!families.contains(japanese))
            families.append(japanese);
    }
    font.setFamilies(families);
    QApplication::setFont(font);
}

} // namespace entiform
