// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "EngineLog.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QMessageLogContext>
#include <cstring>

namespace entiform {

namespace {

QtMessageHandler previousHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (isEngineStartMessage(type, context.category, message))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

bool engineLogWanted()
{
    // Unset, empty and exactly "0" mean no; any other value, even "false", means yes.
    const QByteArray value = qgetenv(kEngineLogVariable);
    return !value.isEmpty() && value != "0";
}

bool isEngineStartMessage(QtMsgType type, const char* category, const QString& message)
{
    // Warnings and more serious messages get through whatever their category.
    if (type != QtInfoMsg && type != QtDebugMsg)
        return false;
    const char* name = category ? category : "default";
    // Compares only the 12 characters of the prefix, so longer category names that begin with it
    // match too.
    if (std::strncmp(name, "qt.webengine", 12) == 0)
        return true;
    return std::strcmp(name, "default") == 0
        && message == QLatin1StringView("Sandboxing disabled by user.");
}

void quietEngineStartMessages()
{
    // Installing twice would make quietHandler its own previousHandler, and a message it passes on
    // would then recurse without end. When the log is wanted, installed stays false and the
    // current handler stays in place.
    static bool installed = false;
    if (installed || engineLogWanted())
        return;
    installed = true;
    previousHandler = qInstallMessageHandler(quietHandler);
}

} // namespace entiform
