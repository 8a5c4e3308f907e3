// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

namespace entiform {

// Sets up the web engine's environment; call before the application object exists. Shares
// OpenGL contexts, switches the engine's sandbox off when running as root (the sandbox cannot
// run as root) and only then, lets the engine's page reach assistive technologies, and adds the
// engine flags of withChromiumFlags to QTWEBENGINE_CHROMIUM_FLAGS, keeping what the user set there.
// Unless ENTIFORM_ENGINE_LOG asks for them, the engine's start messages and its own logging stay
// off the terminal.
void prepareWebEngineEnvironment();

} // namespace entiform
