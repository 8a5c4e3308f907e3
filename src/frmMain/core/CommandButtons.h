// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "BandLayout.h"

#include <QString>
#include <array>

namespace entiform {

// One button of the command strip: caption and tooltip (the Japanese source texts of their
// translations), left edge in twips, shown or hidden.
struct CommandButtonDef {
    const char* caption;
    const char* toolTip;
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

// The buttons' places in the strip (twips), given the width each caption needs: a button is
// kCommandButtonWidth wide, or wider when its caption needs it, and the buttons after it move
// right by as much. With captions that fit, each is at its designed left edge.
std::array<TwipsRect, 6> commandButtonRects(const std::array<int, 6>& neededWidths = {});

// The caption and the tooltip of cmd(index) in the window's language.
QString commandCaption(int index);
QString commandToolTip(int index);

// The position of a caption (in the window's language) in that order, or -1 when none is equal.
int commandForCaption(const QString& caption);

} // namespace entiform
