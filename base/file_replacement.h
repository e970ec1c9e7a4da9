// A new version of a file, written beside it under a temporary name and put
// in its place only once complete: a failure on the way leaves the old file
// as it was, and no temporary file behind.
#pragma once

#include <windows.h>

#include <string>

#include "base/gbk.h"

namespace base {

class FileReplacement {
public:
    // Makes the temporary file in the target's folder (see ready()).
    explicit FileReplacement(std::string target) : target_(std::move(target)) {
        const std::size_t slash = gbkFindLast(target_, '\\');
        const std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash);
        char name[MAX_PATH] = {};
        if (GetTempFileNameA(folder.c_str(), "vo", 0, name)) temporary_ = name;
    }
    ~FileReplacement() {
        if (!temporary_.empty()) DeleteFileA(temporary_.c_str());
    }
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Whether the temporary file could be made (the folder exists and takes files).
    bool ready() const { return !temporary_.empty(); }
    // Where to write the new version.
    const std::string& temporaryPath() const { return temporary_; }
    // Puts the new version in the target's place; false leaves the old one.
    bool commit() {
        if (temporary_.empty() || !MoveFileExA(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING))
            return false;
        temporary_.clear();
        return true;
    }

private:
    std::string target_;
    std::string temporary_;
};

}  // namespace base
