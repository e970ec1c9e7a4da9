#include "ui/common/settings_file.h"

#include <windows.h>

#include "ui/common/shell.h"

namespace ui {

std::string settingsFilePath() { return shell::runDirectory() + "\\zir_set.ini"; }

std::string profileText(const std::string& path, const char* section, const char* key) {
    constexpr DWORD kBuffer = 10240;
    std::string value(kBuffer, '\0');
    value.resize(GetPrivateProfileStringA(section, key, "", value.data(), kBuffer, path.c_str()));
    return value;
}

bool writeProfileText(const std::string& path, const char* section, const char* key, const std::string& value) {
    return WritePrivateProfileStringA(section, key, value.c_str(), path.c_str()) != FALSE;
}

}  // namespace ui
