#include "net/wininet_win.h"

namespace net::wininet {

FARPROC lookup(const char* name) {
    static HMODULE library = LoadLibraryA("wininet.dll");  // never released
    if (!library) library = LoadLibraryA("wininet.dll");
    return library ? GetProcAddress(library, name) : nullptr;
}

void closeHandle(HINTERNET h) { VO_WININET(InternetCloseHandle, h); }

}  // namespace net::wininet
