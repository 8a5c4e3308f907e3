#pragma once

#include <QString>
#include <cstdint>

// Full path of the settings file; set once when the main window loads.
extern QString IniFile;

// Reads one integer from a profile file: the default when the file, section or key is missing or
// the value is empty; otherwise the leading decimal integer of the value (blanks skipped, one sign,
// digits up to the first non-digit; no digits gives 0). Names match without regard to case.
std::int32_t GetIniInt(const QString& section, const QString& key, std::int32_t defaultValue,
                       const QString& file);

// Writes one value: creates the file and the section when missing, replaces the key's value in
// place or appends the key at the end of its section, and keeps every other line byte for byte.
// The new file replaces the old one atomically. Returns non-zero on success, 0 on failure.
std::int32_t WriteIniString(const QString& section, const QString& key, const QString& value,
                            const QString& file);

// The settings path: "<programFolder>/setting.ini" when that file can be written there, else
// setting.ini in the per-user configuration folder.
QString SettingsFilePath(const QString& programFolder);
