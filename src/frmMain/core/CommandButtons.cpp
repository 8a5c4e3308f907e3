// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "CommandButtons.h"

#include <QCoreApplication>

#include <algorithm>

namespace entiform {

// Holds the fixed table of the strip's six buttons and works out their places and texts. The table
// keeps the untranslated captions, and the text functions look up the translation at each call, so
// the result follows the translator installed at that moment. A caption read from a button is
// turned back into its index through the same lookup, so the order of the table has to match
// CommandIndex.
const std::array<CommandButtonDef, 6>& commandButtonDefs()
{
    static const std::array<CommandButtonDef, 6> defs { {
        { QT_TRANSLATE_NOOP("entiform::CommandButtons", "10進変換"),
            QT_TRANSLATE_NOOP("entiform::CommandButtons", "文字・記号を10進数表記に変換"), 0,
            true },
        { QT_TRANSLATE_NOOP("entiform::CommandButtons", "16進変換"),
            QT_TRANSLATE_NOOP("entiform::CommandButtons", "文字・記号を16進数表記に変換"), 1080,
            true },
        { QT_TRANSLATE_NOOP("entiform::CommandButtons", "文字変換"),
            QT_TRANSLATE_NOOP("entiform::CommandButtons", "10進数・16進数表記から文字・記号へ変換"),
            2160, true },
        { QT_TRANSLATE_NOOP("entiform::CommandButtons", "コピー"),
            QT_TRANSLATE_NOOP("entiform::CommandButtons", "下のテキストボックスの文字をコピー"),
            3240, true },
        { QT_TRANSLATE_NOOP("entiform::CommandButtons", "クリア"),
            QT_TRANSLATE_NOOP("entiform::CommandButtons", "上下のテキストボックスをクリア"), 4320,
            true },
        { QT_TRANSLATE_NOOP("entiform::CommandButtons", "画像作成"),
            QT_TRANSLATE_NOOP("entiform::CommandButtons", "入力文字をpng画像に変換"), 5400, false },
    } };
    return defs;
}

std::array<TwipsRect, 6> commandButtonRects(const std::array<int, 6>& neededWidths)
{
    std::array<TwipsRect, 6> rects;
    // Sums the extra width of the buttons already placed. If only button 0 needs 1300 twips, it is
    // 205 wider than 1095, so button 1 starts at 1080 + 205 = 1285 and button 2 at 2365.
    int widened = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const int width = std::max(kCommandButtonWidth, neededWidths[i]);
        rects[i] = { commandButtonDefs()[i].left + widened, 0, width, kCommandButtonHeight };
        widened += width - kCommandButtonWidth;
    }
    return rects;
}

QString commandCaption(int index)
{
    // The at call throws std::out_of_range for an index outside 0 to 5; a negative one turns into
    // a huge unsigned value first.
    return QCoreApplication::translate("entiform::CommandButtons",
        commandButtonDefs().at(static_cast<std::size_t>(index)).caption);
}

QString commandToolTip(int index)
{
    return QCoreApplication::translate("entiform::CommandButtons",
        commandButtonDefs().at(static_cast<std::size_t>(index)).toolTip);
}

int commandForCaption(const QString& caption)
{
    for (int i = 0; i < static_cast<int>(commandButtonDefs().size()); ++i) {
        if (commandCaption(i) == caption)
            return i;
    }
    return -1;
}

} // namespace entiform
