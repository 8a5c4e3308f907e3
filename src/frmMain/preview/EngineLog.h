// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <QString>
#include <QtGlobal>

namespace entiform {

// The environment variable that asks for the web engine's own start-up messages and logging.
inline constexpr char kEngineLogVariable[] = "ENTIFORM_ENGINE_LOG";

// True when ENTIFORM_ENGINE_LOG is set to anything but "" or "0".
bool engineLogWanted();

// Whether a message is the engine's report of its own start (its set-up, the sandbox switched
// off): information, not a warning, which the terminal is spared unless asked.
bool isEngineStartMessage(QtMsgType type, const char* category, const QString& message);

// Unless the engine's log is wanted, drops the engine's start messages and passes every other
// message on to the handler there was before.
void quietEngineStartMessages();

} // namespace entiform
