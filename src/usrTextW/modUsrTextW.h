// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

class QEvent;

namespace entiform {

class EditWindow;
class usrTextW;

// The hook on the control's edit window.
namespace modUsrTextW {

// True from a Ctrl key-down in the edit window until a Ctrl key-up there (or until it loses
// the focus, so a key-up that went elsewhere does not leave it set).
extern bool CtrlPressed;

// Before the window handles the event (passedOn false): Ctrl+A selects the whole text.
// After it (passedOn true): paint, key-up, character and left or right button events redraw the
// owner's gutter and ruler.
void EditWindowProc(usrTextW& owner, EditWindow& hwnd, QEvent* event, bool passedOn);

}

} // namespace entiform
