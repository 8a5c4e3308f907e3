// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "MenuItems.h"

namespace entiform {

QAction* menuItem(const std::map<int, QAction*>& items, int index)
{
    const auto found = items.find(index);
    return found == items.end() ? nullptr : found->second;
}

} // namespace entiform
