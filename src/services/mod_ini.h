#pragma once

#include <QString>
#include <cstdint>

namespace entiform {

// Full path of the settings file; set once when the main window loads.
extern QString IniFile;

// Reads one integer from a profile file: the default when the file, section or key is missing or
// the value is empty; otherwise the leading decimal integer of the value (blanks skipped, one sign,
// digits up to the first non-digit; no digits gives 0; beyond 32 bits clamps to INT32_MIN or
// INT32_MAX). Names match without regard to case. A file that is no regular file or exceeds
// 256 MiB reads as missing.
std::int32_t GetIniInt(
    const QString& section, const QString& key, std::int32_t defaultValue, const QString& file);

// Writes one value: creates the file and the section when missing, replaces the key's value in
// place or appends the key at the end of its section, and keeps every other line byte for byte.
// The file is UTF-8; new lines take the file's own line ending (LF for a new file). The new file
// replaces the old one atomically and keeps its owner, group and mode as far as this process may
// set them (root keeps another user's file theirs). A symlink is written through: its target is
// replaced. A hard link is not kept: the file gets a new file of its own, and the file's other
// names keep the old content (rewriting in place could leave a cut file behind).
//
// Each write holds an exclusive lock on "<file>.lock" (beside a symlink's target) from its read
// to its rename, so that concurrent writers, such as two windows closing at once, never lose each
// other's keys; the last writer's value of a key wins. The lock file stays. When the lock cannot
// be had within five seconds, or the lock file cannot be made or is no regular file, the write
// fails. Returns non-zero on success, 0 on failure (the old file then stays as it was).
std::int32_t WriteIniString(
    const QString& section, const QString& key, const QString& value, const QString& file);

// The settings path: "<programFolder>/setting.ini" when that file can be written there (the folder
// is writable and the file missing or writable), else setting.ini in the per-user configuration
// folder (AppConfigLocation), which is created.
QString settingsFilePath(const QString& programFolder);

} // namespace entiform
