// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

namespace entiform {

// Turns SIGTERM, SIGINT and SIGHUP into a normal close of every window, so that a program ended
// by the session, by kill or from its terminal still saves its settings. Call once, after the
// application object exists.
void closeWindowsOnTerminationSignals();

} // namespace entiform
