// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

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
// Each write holds an exclusive lock on "<file>.lock" beside the name given (also when that is a
// symlink), and one on the file the name leads to, from its read to its rename, so that
// concurrent writers, such as two windows closing at once, never lose each other's keys, also
// when one names the file through a symlink; the last writer's value of a key wins. The lock file
// stays. When a lock cannot be had within five seconds, or the lock file cannot be made or is no
// regular file, the write fails. The new file is flushed to disk before it replaces the old one.
// Returns non-zero on success, 0 on failure (the old file then stays as it was).
std::int32_t WriteIniString(
    const QString& section, const QString& key, const QString& value, const QString& file);

// Removes the new files that writes killed before their rename left beside the file that file
// leads to (".<name>.entiform-" and six letters or digits), under the writers' lock so that no
// write under way loses its file. Other files are left alone.
void removeLeftoverSaves(const QString& file);

// The settings path: "<programFolder>/setting.ini" when that file can be written there (the folder
// is writable and the file missing or writable), else setting.ini in the per-user configuration
// folder (AppConfigLocation), which is created.
QString settingsFilePath(const QString& programFolder);

// The file to read the settings from at start, given the path settingsFilePath chose: that file
// when it exists; else the program folder's setting.ini when it exists (one that cannot be
// written, read as the settings to start from until the per-user file is written).
QString settingsReadPath(const QString& programFolder, const QString& iniFile);

} // namespace entiform
