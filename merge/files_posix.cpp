// The merge's file operations natively (the tools and tests on Linux).
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "merge/files.h"

namespace merge {

namespace {

namespace fs = std::filesystem;

class SystemFiles : public Files {
public:
    FileFacts facts(const std::string& path) override {
        FileFacts f;
        std::error_code ec;
        const fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
        f.fullPath = ec ? path : full.string();
        struct stat st {};
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return f;
        f.exists = true;
        f.identity = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
        return f;
    }

    // Files here have no share modes: a lock shows only as the driver's wait.
    bool heldByAnother(const std::string&) override { return false; }

    bool copy(const std::string& from, const std::string& to) override {
        std::error_code ec;
        return fs::copy_file(from, to, fs::copy_options::none, ec) && !ec;
    }

    bool remove(const std::string& path) override { return std::remove(path.c_str()) == 0; }
};

}  // namespace

Files& systemFiles() {
    static SystemFiles files;
    return files;
}

}  // namespace merge
