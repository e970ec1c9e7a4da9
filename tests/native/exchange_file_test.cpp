// Reading an exchanged database file, and every file it refuses, against
// real files through the driver manager and the Access-driver stand-in.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "merge/exchange_file.h"
#include "tests/temp_folder.h"
#include "tests/unit_database.h"

namespace fs = std::filesystem;
using Kind = merge::ExchangeRead::Kind;
using vo_test_files::taggedUnit;

namespace {

// The system's file operations, but for a file another program holds.
class HeldFiles : public merge::Files {
public:
    merge::FileFacts facts(const std::string& path) override { return merge::systemFiles().facts(path); }
    bool heldByAnother(const std::string&) override { return true; }
    bool copy(const std::string&, const std::string&) override { return false; }
    bool remove(const std::string&) override { return false; }
};

// Holds the file as a program that opened it exclusively would, until destroyed.
class ExclusiveHolder {
public:
    explicit ExclusiveHolder(const std::string& path) {
        std::promise<bool> taken;
        auto ready = taken.get_future();
        thread_ = std::thread([this, path, &taken] {
            sqlite3* db = nullptr;
            taken.set_value(sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                            sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK &&
                            sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK);
            release_.get_future().wait();
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        taken_ = ready.get();
    }
    ~ExclusiveHolder() {
        release_.set_value();
        thread_.join();
    }
    bool taken() const { return taken_; }

private:
    std::promise<void> release_;
    std::thread thread_;
    bool taken_ = false;
};

class ExchangeFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        own_ = dir_ + "/Database1.mdb";
        ASSERT_TRUE(vo_test_files::writeUnitDatabase(own_, {taggedUnit("本")}));
        fs::create_directory(dir_ + "/MDB");
        exchange_ = dir_ + "/MDB/张三.mdb";
    }
    merge::ExchangeRead read(const std::string& path, merge::Files& files = merge::systemFiles()) {
        return merge::readExchangeFile(path, own_, files, rows_);
    }

    vo_test_files::TempFolder folder_;
    const std::string dir_ = folder_.path();
    std::string own_, exchange_;
    units::RecordRows rows_;
};

}  // namespace

TEST_F(ExchangeFileTest, ReadsEveryUnitOfTheFile) {
    auto odd = taggedUnit("乙");
    odd[2] = "O'Brien | 100%";
    odd[70] = "第一行\r\n" + std::string(3000, 'R');
    ASSERT_TRUE(vo_test_files::writeUnitDatabase(exchange_, {taggedUnit("甲"), odd, records::UnitTexts{}}));
    ASSERT_EQ(read(exchange_).kind, Kind::Read);
    ASSERT_EQ(rows_.size(), 3);
    const records::UnitTexts expected[] = {taggedUnit("甲"), odd, {}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(rows_.recordNumber(r), r + 1);
        for (int k = 0; k < units::RecordRows::kColumns; ++k)
            EXPECT_EQ(rows_.text(r, k), expected[r][static_cast<std::size_t>(k)]) << r << " " << k;
    }
    EXPECT_EQ(merge::message(merge::ExchangeRead{Kind::Read, ""}, exchange_), "");
}

TEST_F(ExchangeFileTest, RefusesWhatIsNoExchangedUnitFileAndChangesNothing) {
    const std::string ownBefore = vo_test_files::fileBytes(own_);
    ASSERT_EQ(link(own_.c_str(), (dir_ + "/MDB/hard.mdb").c_str()), 0);
    ASSERT_EQ(symlink(own_.c_str(), (dir_ + "/MDB/soft.mdb").c_str()), 0);
    HeldFiles held;
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;  // makes the file at the path
        std::string path;
        Kind kind;
        std::string column = "";
        merge::Files* files = nullptr;
    } cases[] = {
        {"a text file", [](const std::string& p) { std::ofstream(p) << "这不是数据库\r\n"; }, exchange_,
         Kind::NotADatabase},
        {"an empty file", [](const std::string& p) { std::ofstream{p}; }, exchange_, Kind::NotADatabase},
        {"no file", nullptr, exchange_, Kind::Missing},
        {"a folder", nullptr, dir_ + "/MDB", Kind::Missing},
        {"a database without the unit table",
         [](const std::string& p) { ASSERT_TRUE(vo_test_files::writeEmptyDatabase(p)); }, exchange_,
         Kind::NoUnitTable},
        {"a unit table of another program",
         [](const std::string& p) {
             ASSERT_TRUE(vo_test_files::writeEmptyDatabase(p));
             records::Connection db;
             ASSERT_TRUE(db.open(p));
             ASSERT_EQ(db.execute("create table 单位信息 (编号 counter primary key, 单位名称 text(50), 地址 text(50))"), 1);
         },
         exchange_, Kind::OtherShape, "社会保险登记证编码"},
        {"a unit table without record numbers",
         [](const std::string& p) {
             ASSERT_TRUE(vo_test_files::writeEmptyDatabase(p));
             records::Connection db;
             ASSERT_TRUE(db.open(p));
             std::string ddl = records::tableDefinition();
             ddl.replace(ddl.find(records::kIdColumn), std::string(records::kIdColumn).size(), "序号");
             ASSERT_EQ(db.execute(ddl), 1);
         },
         exchange_, Kind::OtherShape, records::kIdColumn},
        {"the own database", nullptr, own_, Kind::OwnDatabase},
        {"the own database by another path", nullptr, dir_ + "/MDB/../Database1.mdb", Kind::OwnDatabase},
        {"the own database by a hard link", nullptr, dir_ + "/MDB/hard.mdb", Kind::OwnDatabase},
        {"the own database by a symbolic link", nullptr, dir_ + "/MDB/soft.mdb", Kind::OwnDatabase},
        {"a file another program holds, as the system tells",
         [](const std::string& p) { ASSERT_TRUE(vo_test_files::writeUnitDatabase(p, {taggedUnit("甲")})); }, exchange_,
         Kind::Locked, "", &held},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(exchange_);
        if (c.make) c.make(exchange_);
        rows_.append(1);  // rows from before: a refusal leaves none
        const merge::ExchangeRead r = read(c.path, c.files ? *c.files : merge::systemFiles());
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.column, c.column);
        EXPECT_EQ(rows_.size(), 0);
        const std::string text = merge::message(r, c.path);
        EXPECT_NE(text.find(c.path), std::string::npos) << text;
        EXPECT_EQ(vo_test_files::fileBytes(own_), ownBefore);
    }
}

// The stand-in waits its 15 s for a file another program opened exclusively
// (nothing the system can tell it by beforehand), then the reading says so.
TEST_F(ExchangeFileTest, AFileAnotherProgramOpenedExclusivelyIsLocked) {
    ASSERT_TRUE(vo_test_files::writeUnitDatabase(exchange_, {taggedUnit("甲")}));
    ExclusiveHolder holder(exchange_);
    ASSERT_TRUE(holder.taken());
    EXPECT_EQ(read(exchange_).kind, Kind::Locked);
    EXPECT_EQ(rows_.size(), 0);
}

TEST_F(ExchangeFileTest, ReadingStopsBetweenRowsWhenTold) {
    ASSERT_TRUE(vo_test_files::writeUnitDatabase(exchange_, {taggedUnit("甲"), taggedUnit("乙"), taggedUnit("丙")}));
    int rows = 0;
    const auto r = merge::readExchangeFile(exchange_, own_, merge::systemFiles(), rows_, [&] { return ++rows < 2; });
    EXPECT_EQ(r.kind, Kind::Stopped);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(rows_.size(), 0);
}
