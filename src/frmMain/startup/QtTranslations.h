// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

namespace entiform {

// Qt's own texts (the edit boxes' context menus, dialog buttons) in Japanese, the language of the
// window, whatever the desktop's language. False when Qt's Japanese catalogue is not installed;
// Qt's texts then stay in English.
bool loadQtTranslations();

} // namespace entiform
