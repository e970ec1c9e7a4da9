#include "net/wininet_win.h"

#include "base/system_library.h"
#include "net/watchdog.h"

namespace net::wininet {

FARPROC lookup(const char* name) {
    static HMODULE library = base::loadSystemLibrary("wininet.dll");  // never released
    if (!library) library = base::loadSystemLibrary("wininet.dll");
    return library ? GetProcAddress(library, name) : nullptr;
}

void closeHandle(HINTERNET h) { VO_WININET(InternetCloseHandle, h); }

void limitWaits(HINTERNET h, std::initializer_list<DWORD> options) {
    DWORD ms = static_cast<DWORD>(kNetworkWait.count());
    for (DWORD option : options) VO_WININET(InternetSetOptionA, h, option, static_cast<void*>(&ms), DWORD{sizeof ms});
}

}  // namespace net::wininet
