#include "ui/common/shell.h"

#include "base/gbk.h"
#include "base/scoped.h"

namespace ui::shell {

namespace {
NotifyIconFunction notifyIconFunction = &Shell_NotifyIconA;
ExecuteFunction executeFunction = &ShellExecuteA;
BrowseFunction browseFunction = &SHBrowseForFolderA;
PathOfItemFunction pathOfItemFunction = &SHGetPathFromIDListA;
SaveFileNameFunction saveFileNameFunction = &GetSaveFileNameA;
OpenFileNameFunction openFileNameFunction = &GetOpenFileNameA;

// Puts `f` (the platform's own function when null) in place; returns the one before.
template <class F>
F swapSeam(F& current, F f, F platform) {
    const F old = current;
    current = f ? f : platform;
    return old;
}

inline void freeItemList(PIDLIST_ABSOLUTE item) { CoTaskMemFree(item); }
using ScopedItemList = base::Scoped<PIDLIST_ABSOLUTE, freeItemList>;
}  // namespace

BOOL notifyIcon(DWORD message, NOTIFYICONDATAA* data) { return notifyIconFunction(message, data); }

HINSTANCE execute(HWND owner, const char* verb, const char* file, const char* parameters, const char* directory,
                  int show) {
    return executeFunction(owner, verb, file, parameters, directory, show);
}

std::string browseForPath(HWND owner, const char* title, UINT flags) {
    BROWSEINFOA info{};
    info.hwndOwner = owner;
    info.lpszTitle = title;
    info.ulFlags = flags;
    const ScopedItemList item(browseFunction(&info));
    if (!item) return {};
    char path[MAX_PATH] = {};
    if (!pathOfItemFunction(item.get(), path)) return {};
    return path;
}

BOOL saveFileName(OPENFILENAMEA* dialog) { return saveFileNameFunction(dialog); }
BOOL openFileName(OPENFILENAMEA* dialog) { return openFileNameFunction(dialog); }

NotifyIconFunction setNotifyIconFunction(NotifyIconFunction f) {
    return swapSeam(notifyIconFunction, f, &Shell_NotifyIconA);
}
ExecuteFunction setExecuteFunction(ExecuteFunction f) { return swapSeam(executeFunction, f, &ShellExecuteA); }
BrowseFunction setBrowseFunction(BrowseFunction f) { return swapSeam(browseFunction, f, &SHBrowseForFolderA); }
PathOfItemFunction setPathOfItemFunction(PathOfItemFunction f) {
    return swapSeam(pathOfItemFunction, f, &SHGetPathFromIDListA);
}
SaveFileNameFunction setSaveFileNameFunction(SaveFileNameFunction f) {
    return swapSeam(saveFileNameFunction, f, &GetSaveFileNameA);
}
OpenFileNameFunction setOpenFileNameFunction(OpenFileNameFunction f) {
    return swapSeam(openFileNameFunction, f, &GetOpenFileNameA);
}

std::string programPath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string runDirectory() {
    const std::string path = programPath();
    const auto slash = base::gbkFindLast(path, '\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace ui::shell
