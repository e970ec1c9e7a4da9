// A copy of a file in the user's temporary folder, removed when the object
// goes. A file another program writes while it is copied is copied again
// (its size or last write time moved meanwhile), so that the copy is whole.
#pragma once

#include <windows.h>

#include <string>

namespace base {

class TemporaryCopy {
public:
    TemporaryCopy() = default;
    ~TemporaryCopy() {
        if (!path_.empty()) DeleteFileA(path_.c_str());
    }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    // Copies `source`; false when it cannot be read, or kept changing.
    bool take(const std::string& source) {
        char folder[MAX_PATH + 1] = {}, name[MAX_PATH] = {};
        const DWORD length = GetTempPathA(sizeof folder, folder);
        if (length == 0 || length > MAX_PATH || !GetTempFileNameA(folder, "vo", 0, name)) return false;
        path_ = name;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            WIN32_FILE_ATTRIBUTE_DATA before{}, after{};
            if (!GetFileAttributesExA(source.c_str(), GetFileExInfoStandard, &before) ||
                !CopyFileA(source.c_str(), path_.c_str(), FALSE) ||
                !GetFileAttributesExA(source.c_str(), GetFileExInfoStandard, &after))
                return false;
            if (sameState(before, after)) return true;
        }
        return false;
    }
    const std::string& path() const { return path_; }

private:
    static constexpr int kAttempts = 3;
    static bool sameState(const WIN32_FILE_ATTRIBUTE_DATA& a, const WIN32_FILE_ATTRIBUTE_DATA& b) {
        return a.nFileSizeHigh == b.nFileSizeHigh && a.nFileSizeLow == b.nFileSizeLow &&
               CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime) == 0;
    }

    std::string path_;
};

}  // namespace base
