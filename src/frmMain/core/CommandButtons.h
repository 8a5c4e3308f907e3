// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>
#include <array>

namespace entiform {

// One button of the command strip: caption, tooltip, left edge in twips, shown or hidden.
struct CommandButtonDef {
    QString caption;
    QString toolTip;
    int left;
    bool visible;
};

inline constexpr int kCommandButtonWidth = 1095; // twips
inline constexpr int kCommandButtonHeight = 375; // twips

// The buttons' indices: cmd(0) to cmd(5), F1 to F6.
enum CommandIndex : int {
    kCmdDecimal = 0,
    kCmdHex = 1,
    kCmdDecode = 2,
    kCmdCopy = 3,
    kCmdClear = 4,
    kCmdPng = 5,
};

// The six buttons, in the order their captions are compared.
const std::array<CommandButtonDef, 6>& commandButtonDefs();

// The position of a caption in that order, or -1 when none is equal.
int commandForCaption(const QString& caption);

} // namespace entiform
