// INI values through the platform's private-profile functions, and where
// the program's own settings file is.
#pragma once

#include <string>

namespace ui {

// The program's settings file: "zir_set.ini" in the run directory.
std::string settingsFilePath();

// The value of `key` in `section` of the INI file at `path` (at most 10239
// bytes); empty when the file, the section or the key is missing.
std::string profileText(const std::string& path, const char* section, const char* key);

// Writes `value` as `key` in `section` of the INI file at `path`, making
// the file or the section when missing. False when the platform refuses.
bool writeProfileText(const std::string& path, const char* section, const char* key, const std::string& value);

}  // namespace ui
