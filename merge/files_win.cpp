// The merge's file operations on Windows.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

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

std::wstring wide(const std::string& text) {
    std::wstring out(text.size(), L'\0');
    out.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), static_cast<int>(out.size()))));
    return out;
}

// The file's volume and its number there, read from a listing of its folder:
// the folder is opened, never the file (files.h). Empty when the system
// cannot tell.
std::string fileIdentity(const std::string& fullPath) {
    const std::string folder = folderOf(fullPath);
    if (folder.empty()) return {};
    const std::wstring name = wide(fullPath.substr(folder.size() + 1));
    const std::string open = folder.size() == 2 ? folder + "\\" : folder;  // a drive's root: "C:\"
    HANDLE h = CreateFileA(open.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    base::ScopedHandle closing(h);
    BY_HANDLE_FILE_INFORMATION volume{};
    if (!GetFileInformationByHandle(h, &volume)) return {};
    std::vector<char> listing(64 * 1024);  // as new gives it: aligned for the entries
    FILE_INFO_BY_HANDLE_CLASS part = FileIdBothDirectoryRestartInfo;
    while (GetFileInformationByHandleEx(h, part, listing.data(), static_cast<DWORD>(listing.size()))) {
        part = FileIdBothDirectoryInfo;
        for (std::size_t at = 0;;) {
            const auto* e = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(listing.data() + at);
            if (CompareStringOrdinal(e->FileName, static_cast<int>(e->FileNameLength / sizeof(WCHAR)), name.data(),
                                     static_cast<int>(name.size()), TRUE) == CSTR_EQUAL) {
                char id[40];
                std::snprintf(id, sizeof id, "%lx:%llx", static_cast<unsigned long>(volume.dwVolumeSerialNumber),
                              static_cast<unsigned long long>(e->FileId.QuadPart));
                return id;
            }
            if (!e->NextEntryOffset) break;
            at += e->NextEntryOffset;
        }
    }
    return {};
}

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
        f.identity = fileIdentity(f.fullPath);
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
