// Loads a DLL of Windows by name from the system folder only: never a file
// of that name planted in the program's folder or the working directory.
#pragma once

#include <windows.h>

#include <string>

namespace base {

inline HMODULE loadSystemLibrary(const char* name) {
#ifdef LOAD_LIBRARY_SEARCH_SYSTEM32
    // Windows 7 needs its loader update for the flag; without it the call fails at once.
    if (HMODULE h = LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return h;
#endif
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    return LoadLibraryA((std::string(folder, length) + "\\" + name).c_str());
}

}  // namespace base
