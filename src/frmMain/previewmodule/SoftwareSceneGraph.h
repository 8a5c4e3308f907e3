// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

namespace entiform {

// The web view draws through a Qt Quick widget. With Qt Quick's default (OpenGL) scene graph
// that widget needs an OpenGL window, and Qt then re-creates the top-level's native window to
// get one: the window flickers, loses the keyboard focus and its maximized state. The software
// scene graph paints into the window's own backing store instead; the engine itself already
// draws in software. Call before the first web view is made.
void useSoftwareSceneGraph();

} // namespace entiform
