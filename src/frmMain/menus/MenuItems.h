#pragma once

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
// The popup's items are also the wrap forms they ask for (1 to 4).
inline constexpr int kPopItemLink = 1;
inline constexpr int kPopItemMail = 2;
inline constexpr int kPopItemScriptLink = 3;
inline constexpr int kPopItemScriptMail = 4;

// The item at index, or null when the menu has none there.
QAction* menuItem(const std::map<int, QAction*>& items, int index);

} // namespace entiform
