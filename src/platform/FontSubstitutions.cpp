// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "FontSubstitutions.h"

#include <QFont>
#include <QStringList>

namespace entiform {

// Registers two fallback families for seven Japanese font names in QFont's application-wide
// substitution table, so a QFont asking for such a name can resolve to them.
void installFontSubstitutions()
{
    struct Substitution {
        const char* name;
        const char* fonts[2];
    };
    // Within an entry the order is the preference: the second font is meant for machines without
    // the first.
    static const Substitution table[] = {
        { "ＭＳ ゴシック", { "IPAGothic", "Noto Sans Mono CJK JP" } },
        { "MS Gothic", { "IPAGothic", "Noto Sans Mono CJK JP" } },
        { "ＭＳ Ｐゴシック", { "IPAPGothic", "Noto Sans CJK JP" } },
        { "MS PGothic", { "IPAPGothic", "Noto Sans CJK JP" } },
        { "MS UI Gothic", { "IPAPGothic", "Noto Sans CJK JP" } },
        { "ＭＳ 明朝", { "IPAMincho", "Noto Serif CJK JP" } },
        { "ＭＳ Ｐ明朝", { "IPAPMincho", "Noto Serif CJK JP" } },
    };
    for (const Substitution& entry : table) {
        const QString name = QString::fromUtf8(entry.name);
        for (const char* font : entry.fonts) {
            const QString substitute = QString::fromLatin1(font);
            // The lookup keeps a repeated call from listing a font twice; ignoring case allows for
            // names stored in another case.
            if (!QFont::substitutes(name).contains(substitute, Qt::CaseInsensitive))
                QFont::insertSubstitution(name, substitute);
        }
    }
}

} // namespace entiform
