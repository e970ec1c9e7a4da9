// The merge's file operations on Windows: one file by several paths, a file
// another program opened exclusively, and copies that never overwrite.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>

#include "base/scoped.h"
#include "merge/files.h"
#include "support.h"

using testing_support::tempPath;

namespace {

class FilesWin : public testing::Test {
protected:
    void SetUp() override {
        dir_ = tempPath("merge-files");
        CreateDirectoryA(dir_.c_str(), nullptr);
        CreateDirectoryA((dir_ + "\\MDB").c_str(), nullptr);
        file_ = dir_ + "\\Database1.mdb";
        std::ofstream(file_, std::ios::binary) << "units";
    }
    void TearDown() override {
        for (const char* name : {"\\Database1.mdb", "\\copy.mdb", "\\MDB\\hard.mdb"}) DeleteFileA((dir_ + name).c_str());
        RemoveDirectoryA((dir_ + "\\MDB").c_str());
        RemoveDirectoryA(dir_.c_str());
    }

    std::string dir_, file_;
    merge::Files& files_ = merge::systemFiles();
};

}  // namespace

TEST_F(FilesWin, OneFileByItsOtherPaths) {
    const merge::FileFacts own = files_.facts(file_);
    ASSERT_TRUE(own.exists);
    char shortName[MAX_PATH * 2] = "";
    GetShortPathNameA(file_.c_str(), shortName, sizeof shortName);
    std::string slashes = file_;
    for (char& c : slashes)
        if (c == '\\') c = '/';
    std::string upper = file_;
    CharUpperA(upper.data());
    const std::string hardLink = dir_ + "\\MDB\\hard.mdb";
    ASSERT_TRUE(CreateHardLinkA(hardLink.c_str(), file_.c_str(), nullptr));
    for (const std::string& path :
         {file_, dir_ + "\\MDB\\..\\Database1.mdb", slashes, upper, std::string(shortName), hardLink})
        EXPECT_TRUE(merge::sameFile(files_.facts(path), own)) << path;

    ASSERT_TRUE(files_.copy(file_, dir_ + "\\copy.mdb"));
    EXPECT_FALSE(merge::sameFile(files_.facts(dir_ + "\\copy.mdb"), own)) << "a copy is a file of its own";
    EXPECT_FALSE(files_.copy(file_, dir_ + "\\copy.mdb")) << "never over a file that is there";
    EXPECT_FALSE(files_.facts(dir_ + "\\MDB").exists);
}

TEST_F(FilesWin, AFileOpenedExclusivelyIsHeld) {
    EXPECT_FALSE(files_.heldByAnother(file_));
    {
        // Shared for reading and writing, as a database driver opens a file it shares.
        base::ScopedHandle shared(CreateFileA(file_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_NE(shared.get(), INVALID_HANDLE_VALUE);
        EXPECT_FALSE(files_.heldByAnother(file_));
    }
    base::ScopedHandle exclusive(
        CreateFileA(file_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(exclusive.get(), INVALID_HANDLE_VALUE);
    EXPECT_TRUE(files_.heldByAnother(file_));
}
