// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QByteArray>

namespace entiform {

// The engine's command-line flags: the user's flags, followed by those that keep the engine off
// the network on its own (background fetches, component updates, reporting, pings) and, on the
// offscreen platform, without a GPU; quiet, the engine logs only what ends it. A flag the user
// already gave, with or without a value, is not added again.
QByteArray withChromiumFlags(const QByteArray& userFlags, bool offscreen, bool quiet = false);

} // namespace entiform
