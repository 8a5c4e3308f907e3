// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include "FileLock.h"

#include <QString>
#include <chrono>
#include <optional>

namespace entiform {

// What a writer of a settings file holds from its read to its rename, and what the clean-up of
// leftover temporaries holds: the lock of "<file>.lock" beside the name used (never beside a
// symlink's target), and a lock on the regular file the name leads to while there is one, so
// that writers through a symlink and through the target's own name exclude each other without a
// lock file beside the target. Both within `wait`. Fails when either is not to be had, or the
// name leads to something other than a regular file.
class SettingsLock {
public:
    SettingsLock(const QString& file, std::chrono::milliseconds wait);
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    bool isLocked() const;

private:
    bool lockCurrentFile(const QString& file, std::chrono::steady_clock::time_point deadline);

    std::optional<FileLock> m_nameLock;
    int m_fileFd = -1;
    bool m_locked = false;
};

} // namespace entiform
