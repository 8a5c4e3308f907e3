// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "ChromiumFlags.h"

#include <QList>

namespace entiform {

namespace {

constexpr const char* kQuietFlags[] = {
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-domain-reliability",
    "--disable-sync",
    "--no-first-run",
    "--no-pings",
};

QByteArray flagName(const QByteArray& flag)
{
    // Cuts at the first equals sign, so a user's "--log-level=0" gives "--log-level" and keeps the
    // quiet "--log-level=3" from being added.
    const qsizetype equals = flag.indexOf('=');
    return equals < 0 ? flag : flag.left(equals);
}

} // namespace

QByteArray withChromiumFlags(const QByteArray& userFlags, bool offscreen, bool quiet)
{
    QList<QByteArray> given;
    // Splitting an empty text still gives one empty part, which is skipped here. The names serve
    // only for comparison.
    for (const QByteArray& flag : userFlags.simplified().split(' '))
        if (!flag.isEmpty())
            given += flagName(flag);

    // The user's flags stay in front with their values and order; only the outer whitespace goes.
    QByteArray flags = userFlags.trimmed();
    // Compares with the user's flags alone, since given does not grow as flags are added.
    auto add = [&](const QByteArray& flag) {
        if (given.contains(flagName(flag)))
            return;
        if (!flags.isEmpty())
            flags += ' ';
        flags += flag;
    };
    for (const char* flag : kQuietFlags)
        add(flag);
    if (offscreen)
        add("--disable-gpu");
    if (quiet)
        add("--log-level=3");
    return flags;
}

} // namespace entiform
