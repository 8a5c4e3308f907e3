// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "WrapEncoded.h"

#include <map>

class QAction;

namespace entiform {

// The menus' item indices, as the items are numbered and their handlers receive them.
inline constexpr int kFileItemExit = 99;
inline constexpr int kEditItemSelectAll = 1;
inline constexpr int kOptionItemBreaks = 2; // 改行は<br>に変換, checkable
inline constexpr int kHelpItemReadMe = 0;
inline constexpr int kHelpItemHomepage = 1;
inline constexpr int kHelpItemVersion = 2;
inline constexpr int kHelpItemSeparator = 98;
inline constexpr int kHelpItemUpdate = 99;
// The popup's items are the wrap forms they ask for.
inline constexpr int kPopItemLink = kWrapLink;
inline constexpr int kPopItemMail = kWrapMail;
inline constexpr int kPopItemScriptLink = kWrapScriptLink;
inline constexpr int kPopItemScriptMail = kWrapScriptMail;

// The item at index, or null when the menu has none there.
QAction* menuItem(const std::map<int, QAction*>& items, int index);

} // namespace entiform
