#include "net/wininet_win.h"

#include "base/system_library.h"

namespace net::wininet {

FARPROC lookup(const char* name) {
    static HMODULE library = base::loadSystemLibrary("wininet.dll");  // never released
    if (!library) library = base::loadSystemLibrary("wininet.dll");
    return library ? GetProcAddress(library, name) : nullptr;
}

void closeHandle(HINTERNET h) { VO_WININET(InternetCloseHandle, h); }

}  // namespace net::wininet
