// The merge's file operations on Windows.
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "base/scoped.h"
#include "merge/files.h"

namespace merge {

namespace {

std::string fullPathOf(const std::string& path) {
    char full[MAX_PATH * 2];
    DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full) return path;
    // Short (8.3) names in long form: the same file under either name.
    char longer[MAX_PATH * 2];
    const DWORD m = GetLongPathNameA(full, longer, sizeof longer);
    return m > 0 && m < sizeof longer ? std::string(longer, m) : std::string(full, n);
}

std::uint64_t both(DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; }

class SystemFiles : public Files {
public:
    FileFacts facts(const std::string& path) override {
        FileFacts f;
        f.fullPath = fullPathOf(path);
        WIN32_FILE_ATTRIBUTE_DATA a{};
        if (!GetFileAttributesExA(f.fullPath.c_str(), GetFileExInfoStandard, &a) ||
            (a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return f;
        f.exists = true;
        // Two names of one file (a hard link, another drive letter or share
        // for the same folder) share its size and times to the 100 ns; two
        // files hardly ever do, as a copy gets a creation time of its own.
        char id[80];
        std::snprintf(id, sizeof id, "%llx:%llx:%llx",
                      static_cast<unsigned long long>(both(a.nFileSizeHigh, a.nFileSizeLow)),
                      static_cast<unsigned long long>(both(a.ftCreationTime.dwHighDateTime, a.ftCreationTime.dwLowDateTime)),
                      static_cast<unsigned long long>(both(a.ftLastWriteTime.dwHighDateTime, a.ftLastWriteTime.dwLowDateTime)));
        f.identity = id;
        return f;
    }

    bool heldByAnother(const std::string& path) override {
        // A program that opened the file exclusively shares it with no one:
        // opening it for reading, sharing it for reading and writing as a
        // database driver does, fails at once.
        HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
        }
        base::ScopedHandle closing(h);
        return false;
    }

    bool copy(const std::string& from, const std::string& to) override {
        return CopyFileA(from.c_str(), to.c_str(), TRUE) != 0;  // never over an existing file
    }

    bool remove(const std::string& path) override { return DeleteFileA(path.c_str()) != 0; }
};

}  // namespace

Files& systemFiles() {
    static SystemFiles files;
    return files;
}

}  // namespace merge
