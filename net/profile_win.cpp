#include "net/profile_win.h"

#include <windows.h>

#include "ui/common/shell.h"

namespace net {

std::string settingsFilePath() { return ui::shell::runDirectory() + "\\zir_set.ini"; }

std::string profileText(const std::string& path, const char* section, const char* key) {
    constexpr DWORD kBuffer = 10240;
    std::string value(kBuffer, '\0');
    value.resize(GetPrivateProfileStringA(section, key, "", value.data(), kBuffer, path.c_str()));
    return value;
}

}  // namespace net
