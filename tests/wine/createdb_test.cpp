// vo-createdb as the installer runs it: the database made through the Access
// driver's CREATE_DBV4 (on this machine the stand-in, reached through its
// Windows-side setup library), the unit table through the program's own
// connection; anything in the way is refused and said in words.
#include <gtest/gtest.h>

#include <windows.h>

#include "no_access_driver.h"
#include "process_run.h"
#include "records/connection.h"
#include "records/result.h"
#include "records/sql_text.h"
#include "support.h"

using namespace testing_support;

namespace {

ProgramRun createdb(const std::string& folder) {
    return runProgram("\"" VO_CREATEDB_EXE "\" \"" + folder + "\"");
}

TEST(CreateDb, MakesTheEmptyUnitTableInAFolderWithABlankAndChineseCharacters) {
    const std::string folder = tempPath("新建 数据");
    const std::string path = folder + "\\Database1.mdb";
    DeleteFileA(path.c_str());
    CreateDirectoryA(folder.c_str(), nullptr);

    // A trailing backslash is no different (doubled: before a closing quote it would escape it).
    const ProgramRun run = createdb(folder + "\\\\");
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_EQ(run.output, "已建立数据库：" + path + "\r\n");
    {
        records::Connection db;
        ASSERT_TRUE(db.open(path));
        {
            records::Result rows(db, records::listingStatement());
            ASSERT_TRUE(rows.ran());
            EXPECT_TRUE(rows.atEnd()) << "no units yet";
            EXPECT_GE(rows.column(records::kIdColumn), 0);
            for (const records::Field& f : records::kFields) EXPECT_GE(rows.column(f.name), 0) << f.name;
        }
        EXPECT_TRUE(records::Result(db, "select @@IDENTITY").ran()) << "a Jet 4.0 file, which tells an added unit's number";

        // The table as the Access DDL defines it: the database numbers a
        // new unit, and a text field holds 255 characters, not more.
        records::UnitTexts unit;
        unit[2] = std::string(255, 'x');
        EXPECT_EQ(db.execute(records::insertStatement(unit)), 1);
        {
            records::Result number(db, records::lastRecordNumberStatement(db.dbmsName()));
            EXPECT_GT(records::recordNumber(number.read(0)), 0);
        }
        unit[2] += 'x';
        EXPECT_EQ(db.execute(records::insertStatement(unit)), 0);
    }
    DeleteFileA(path.c_str());
    RemoveDirectoryA(folder.c_str());
}

TEST(CreateDb, RefusesAndSaysWhy) {
    const std::string folder = tempPath("refused");
    const std::string path = folder + "\\Database1.mdb";
    CreateDirectoryA(folder.c_str(), nullptr);
    DeleteFileA(path.c_str());
    const struct {
        const char* what;
        std::string folder;
        const char* existing;  // bytes of a Database1.mdb that is there already
        bool driverMissing;
        DWORD exitCode;
        std::string words;
    } cases[] = {
        {"an existing database", folder, "somebody's units", false, 3, "数据库文件已经存在，没有改动它：" + path},
        {"an existing empty file", folder, "", false, 3, "数据库文件已经存在，没有改动它：" + path},
        {"no such folder", folder + "\\missing", nullptr, false, 1, "文件夹不存在：" + folder + "\\missing"},
        {"no Access driver", folder, nullptr, true, 1, "没有找到 32 位的 Access 数据库驱动程序“Microsoft Access Driver (*.mdb)”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.existing) writeFile(path, c.existing);
        ProgramRun run;
        if (c.driverMissing) {
            NoAccessDriver none;
            run = createdb(c.folder);
        } else {
            run = createdb(c.folder);
        }
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_EQ(run.output.find(c.words), 0u) << run.output;
        if (c.existing)
            EXPECT_EQ(readFile(path), c.existing);
        else
            EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing left behind";
        DeleteFileA(path.c_str());
    }
    RemoveDirectoryA(folder.c_str());
}

}  // namespace
