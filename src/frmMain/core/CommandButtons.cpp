// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "CommandButtons.h"

namespace entiform {

// Holds the fixed table of the strip's buttons and finds a caption's place in it; that place
// doubles as the CommandIndex value, so the rows must stay in the order of that enum.
const std::array<CommandButtonDef, 6>& commandButtonDefs()
{
    static const std::array<CommandButtonDef, 6> defs { {
        { QStringLiteral("10進変換"), QStringLiteral("文字・記号を10進数表記に変換"), 0, true },
        { QStringLiteral("16進変換"), QStringLiteral("文字・記号を16進数表記に変換"), 1080, true },
        { QStringLiteral("文字変換"), QStringLiteral("10進数・16進数表記から文字・記号へ変換"),
            2160, true },
        { QStringLiteral("コピー"), QStringLiteral("下のテキストボックスの文字をコピー"), 3240,
            true },
        { QStringLiteral("クリア"), QStringLiteral("上下のテキストボックスをクリア"), 4320, true },
        { QStringLiteral("画像作成"), QStringLiteral("入力文字をpng画像に変換"), 5400, false },
    } };
    return defs;
}

int commandForCaption(const QString& caption)
{
    const auto& defs = commandButtonDefs();
    // The comparison is exact and the first equal caption wins, so two rows with the same caption
    // would leave the later one out of reach.
    for (int i = 0; i < static_cast<int>(defs.size()); ++i) {
        if (defs[static_cast<std::size_t>(i)].caption == caption)
            return i;
    }
    return -1;
}

} // namespace entiform
