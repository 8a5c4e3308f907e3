// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

namespace entiform {

// The web engine is loaded only when the first preview is shown. Start-up makes no OpenGL
// context (that would load the graphics driver into every run); the engine draws in software.

// Before the application object exists: the engine's environment.
void prepareDeferredWebEngine();

// Before the engine is loaded: the OpenGL context that the engine shares with the window, when
// the platform has OpenGL at all (an invalid one otherwise, as the engine expects).
void createSharedGraphicsContext();

} // namespace entiform
