// Telling the program's own database by another path, and naming its copy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "merge/backup.h"
#include "merge/files.h"
#include "tests/temp_folder.h"

TEST(Files, PathsCompareAsWindowsComparesNames) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"C:\\vo\\Database1.mdb", "c:\\VO\\DATABASE1.MDB", true},
        {"C:\\vo\\Database1.mdb", "C:/vo/Database1.mdb", true},
        {"C:\\ｖｏ\\数据.mdb", "C:\\ＶＯ\\数据.mdb", true},          // full-width letters
        {"C:\\αβ\\д.mdb", "C:\\ΑΒ\\Д.mdb", true},                    // Greek and Cyrillic
        {"C:\\vo\\Database1.mdb", "C:\\vo\\Database2.mdb", false},
        {"C:\\vo\\甲.mdb", "C:\\vo\\乙.mdb", false},
        {"C:\\\x81\x61.mdb", "C:\\\x81\x41.mdb", false},             // a second byte is no letter
        {"C:\\vo\\a.mdb", "C:\\vo\\a.mdb ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(merge::samePathText(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(Files, TheSameFileByAnotherPath) {
    const vo_test_files::TempFolder folder;
    const std::string d = folder.path(), file = d + "/Database1.mdb", other = d + "/other.mdb";
    std::ofstream(file) << "x";
    std::ofstream(other) << "x";
    ASSERT_EQ(link(file.c_str(), (d + "/hard.mdb").c_str()), 0);
    ASSERT_EQ(symlink(file.c_str(), (d + "/soft.mdb").c_str()), 0);
    merge::Files& files = merge::systemFiles();
    const merge::FileFacts own = files.facts(file);
    ASSERT_TRUE(own.exists);
    for (const std::string& path : {file, d + "/./Database1.mdb", d + "/../" + d.substr(5) + "/Database1.mdb",
                                    d + "/hard.mdb", d + "/soft.mdb"})
        EXPECT_TRUE(merge::sameFile(files.facts(path), own)) << path;
    EXPECT_FALSE(merge::sameFile(files.facts(other), own));
    EXPECT_FALSE(merge::sameFile(files.facts(d + "/missing.mdb"), own));
    EXPECT_FALSE(files.facts(d).exists) << "a folder is no file";
}

TEST(Files, TheCopyIsNamedWithDateAndTimeBesideTheDatabase) {
    std::tm t{};
    t.tm_year = 2025 - 1900, t.tm_mon = 0, t.tm_mday = 31, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 7;
    EXPECT_EQ(merge::backupPath("C:\\vo\\Database1.mdb", t), "C:\\vo\\Database1-合并前备份-20250131-090507.mdb");
    EXPECT_EQ(merge::backupPath("C:\\vo\\Database1.mdb", t, 3), "C:\\vo\\Database1-合并前备份-20250131-090507-3.mdb");
    EXPECT_EQ(merge::backupPath("/tmp/x/Database1.mdb", t), "/tmp/x/Database1-合并前备份-20250131-090507.mdb");
    EXPECT_EQ(merge::folderOf("C:\\数\\据.mdb"), "C:\\数");
    EXPECT_EQ(merge::folderOf("C:\\\x81\x5c.mdb"), "C:") << "0x5C as a second byte is no backslash";
}
