// The database connection against a real database file, through the driver
// manager and the Access-driver stand-in.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "records/connection.h"
#include "records/diagnostics.h"
#include "records/result.h"
#include "records/sql_text.h"
#include "tests/empty_database.h"
#include "tests/unit_database.h"
#include "units/listing.h"
#include "units/search_listing.h"

using records::Connection;
using records::FieldValue;
using records::Result;
using vo_test_files::taggedUnit;

namespace {

class ConnectionTest : public testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/vo-conn-XXXXXX";
        ASSERT_TRUE(mkdtemp(dir));
        dir_ = dir;
        path_ = dir_ + "/Database1.mdb";
        ASSERT_TRUE(vo_test_files::writeEmptyDatabase(path_));
        ASSERT_TRUE(db_.open(path_));
    }
    void TearDown() override {
        db_.close();
        std::remove(path_.c_str());
        rmdir(dir_.c_str());
    }
    void makeUnitTable() {
        ASSERT_EQ(db_.execute(records::tableDefinition()), 1);
    }

    std::string dir_, path_;
    Connection db_;
};

}  // namespace

TEST_F(ConnectionTest, ListsUnitsFieldByFieldInOrder) {
    makeUnitTable();
    records::UnitTexts empty;
    ASSERT_EQ(db_.execute(records::insertStatement(taggedUnit("甲"))), 1);
    ASSERT_EQ(db_.execute(records::insertStatement(empty)), 1);
    Result r(db_, records::listingStatement());
    ASSERT_TRUE(r.ran());
    r.first();
    ASSERT_FALSE(r.atEnd());
    EXPECT_EQ(r.read("编号"), FieldValue{std::int32_t{1}});
    EXPECT_EQ(r.read("法定代表人(负责人)"), FieldValue{std::string("甲-7")});
    EXPECT_EQ(r.read("外籍职工人数"), FieldValue{std::string("甲-39")});
    EXPECT_EQ(r.read("备注"), FieldValue{std::string("甲-71")});
    EXPECT_EQ(r.read("[备注]"), FieldValue{std::string()});
    EXPECT_EQ(r.read("备注 "), FieldValue{std::string()});
    r.next();
    ASSERT_FALSE(r.atEnd());
    EXPECT_EQ(r.read("编号"), FieldValue{std::int32_t{2}});
    EXPECT_EQ(r.read("单位名称"), FieldValue{std::string()});
    r.next();
    EXPECT_TRUE(r.atEnd());
    r.next();
    EXPECT_TRUE(r.atEnd());
    r.first();  // the cursor scrolls back
    EXPECT_EQ(r.read("编号"), FieldValue{std::int32_t{1}});
    r.close();
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.read("编号"), FieldValue{std::string()});
}

TEST_F(ConnectionTest, QueryRefusesEmptyTextAndClosedConnection) {
    makeUnitTable();
    EXPECT_EQ(db_.quoteChar(), '`') << "the Access driver quotes names with the back quote";
    EXPECT_FALSE(Result(db_, "").ran());
    EXPECT_EQ(db_.execute(""), 0);
    EXPECT_TRUE(Result().atEnd());
    EXPECT_FALSE(Result(db_, "select * from 没有这个表").ran());
    EXPECT_EQ(db_.execute("delete from 没有这个表"), 0);
    db_.close();
    EXPECT_EQ(db_.quoteChar(), ' ');
    EXPECT_FALSE(Result(db_, records::listingStatement()).ran());
    EXPECT_EQ(db_.execute(records::deleteStatement(1)), 0);
}

// Work on the database's own files: the connection lets go of the file for
// the work (the last connection to let go removes the write-ahead log),
// ending its results' rows, and takes it up again afterwards, or at the next
// statement when the file is back.
TEST_F(ConnectionTest, LetsGoOfTheDatabaseForAPieceOfWorkOnItsFiles) {
    makeUnitTable();
    ASSERT_EQ(db_.execute(records::insertStatement(taggedUnit("甲"))), 1);
    Result open(db_, records::listingStatement());
    ASSERT_TRUE(open.ran());
    const std::string copy = dir_ + "/copy.mdb";
    bool logDuring = true;
    EXPECT_TRUE(db_.closedFor([&] {
        logDuring = access((path_ + "-wal").c_str(), F_OK) == 0;
        std::ifstream from(path_, std::ios::binary);
        std::ofstream(copy, std::ios::binary) << from.rdbuf();
    }));
    EXPECT_FALSE(logDuring) << "the file was still held";
    EXPECT_TRUE(open.failed()) << "results end when the connection lets go";
    EXPECT_EQ(open.column("编号"), -1);
    {
        Connection copied;
        ASSERT_TRUE(copied.open(copy));
        Result rows(copied, records::listingStatement());
        rows.first();
        EXPECT_EQ(records::textForm(rows.read("单位名称")), "甲-3") << "the copy holds the save";
    }
    std::remove(copy.c_str());
    EXPECT_EQ(db_.execute(records::insertStatement(taggedUnit("乙"))), 1);

    // Not there to be taken up again: lost until it is back.
    const std::string away = path_ + ".away";
    EXPECT_FALSE(db_.closedFor([&] { std::rename(path_.c_str(), away.c_str()); }));
    EXPECT_TRUE(db_.lost());
    EXPECT_EQ(db_.execute(records::insertStatement(taggedUnit("丙"))), 0);
    std::rename(away.c_str(), path_.c_str());
    EXPECT_EQ(db_.execute(records::insertStatement(taggedUnit("丙"))), 1);
    EXPECT_FALSE(db_.lost());

    // In the middle of a transaction nothing runs.
    ASSERT_TRUE(db_.setAutoCommit(false));
    bool ran = false;
    EXPECT_FALSE(db_.closedFor([&] { ran = true; }));
    EXPECT_FALSE(ran);
    db_.rollback();
    db_.setAutoCommit(true);
}

// Closing the connection ends the rows of its open results; they read as
// failed, and may outlive the connection.
TEST_F(ConnectionTest, ClosingTheConnectionEndsItsResults) {
    makeUnitTable();
    ASSERT_EQ(db_.execute(records::insertStatement(taggedUnit("甲"))), 1);
    auto other = std::make_unique<Connection>();
    ASSERT_TRUE(other->open(path_));
    Result mine(db_, records::listingStatement()), theirs(*other, records::listingStatement());
    Result closedFirst(db_, records::listingStatement());
    closedFirst.close();
    ASSERT_FALSE(mine.atEnd());
    other.reset();
    EXPECT_TRUE(theirs.atEnd());
    EXPECT_TRUE(theirs.failed());
    EXPECT_EQ(mine.read(records::field(1).name), FieldValue{std::string("甲-1")}) << "another connection's result stays";
    db_.close();
    EXPECT_TRUE(mine.atEnd());
    EXPECT_TRUE(mine.failed());
    EXPECT_EQ(mine.column(records::kIdColumn), -1);
    mine.first();
    EXPECT_TRUE(mine.atEnd());
    ASSERT_TRUE(db_.open(path_));
    Result again(db_, records::listingStatement());
    EXPECT_FALSE(again.atEnd()) << "the connection opened again";
}

TEST_F(ConnectionTest, ChangesThatMatchNothingSucceed) {
    makeUnitTable();
    EXPECT_EQ(db_.execute(records::deleteStatement(57)), 1);
    EXPECT_EQ(db_.execute(records::updateStatement(taggedUnit("x"), 57)), 1);
    EXPECT_EQ(db_.execute("this is no statement"), 0);
}

// Values travel as parameters: whatever a user types is stored as typed,
// also what no string constant of the driver may hold.
TEST_F(ConnectionTest, TypedTextsAreStoredAsTyped) {
    makeUnitTable();
    auto u = taggedUnit("乙");
    u[0] = "a|b";
    u[2] = "O'Brien [x] 100%_甲";
    u[6] = "\x81\x5c乗";
    u[70] = "第一行\r\n" + std::string(5000, 'R') + "|";
    ASSERT_EQ(db_.execute(records::insertStatement(u)), 1);
    ASSERT_EQ(db_.execute(records::insertStatement(taggedUnit("丙"))), 1);
    units::RecordRows rows;
    units::readUnits(db_, records::listingStatement(), rows);
    ASSERT_EQ(rows.size(), 2);
    for (std::size_t k = 0; k < u.size(); ++k) EXPECT_EQ(rows.text(0, static_cast<int>(k)), u[k]) << k;
}

TEST_F(ConnectionTest, ManyRowsAndLongValuesComeWhole) {
    makeUnitTable();
    ASSERT_TRUE(db_.setAutoCommit(false));
    const std::string longText(3000, 'L');  // longer than a bound buffer
    for (int i = 0; i < 1000; ++i) {
        auto u = taggedUnit(std::to_string(i));
        if (i == 555) u[70] = longText;
        ASSERT_EQ(db_.execute(records::insertStatement(u)), 1);
    }
    ASSERT_TRUE(db_.commit());
    Result r(db_, records::listingStatement());
    const int id = r.column("编号");
    const int first = r.column(records::field(1).name);
    const int last = r.column(records::field(71).name);
    int n = 0;
    for (r.first(); !r.atEnd(); r.next(), ++n) {
        ASSERT_EQ(r.read(id), FieldValue{std::int32_t{n + 1}});
        std::string text;
        EXPECT_TRUE(r.appendText(last, text));
        EXPECT_EQ(text, n == 555 ? longText : std::to_string(n) + "-71");
        EXPECT_EQ(r.read(first), FieldValue{std::to_string(n) + "-1"});
    }
    EXPECT_EQ(n, 1000);
}

TEST_F(ConnectionTest, ValuesAreTaggedByColumnType) {
    ASSERT_EQ(db_.execute("create table t (i integer, s smallint, r real, d double, b varbinary(10), v text(20), m memo)"), 1);
    records::Param bytes{std::string("\0\xff", 2)};
    bytes.binary = true;
    ASSERT_EQ(db_.execute("insert into t values (-7, 3, 1.5, 2.25, ?, '文', 'memo')", {bytes}), 1);
    ASSERT_EQ(db_.execute("insert into t values (null, null, null, null, null, null, null)"), 1);
    Result r(db_, "select * from t");
    EXPECT_EQ(r.read("i"), FieldValue{std::int32_t{-7}});
    EXPECT_EQ(r.read("s"), FieldValue{std::int16_t{3}});
    EXPECT_EQ(r.read("d"), FieldValue{2.25});
    EXPECT_EQ(r.read("b"), FieldValue{records::Bytes{std::string("\0\xff", 2)}});
    EXPECT_EQ(r.read("v"), FieldValue{std::string("文")});
    EXPECT_EQ(r.read("m"), FieldValue{std::string("memo")});
    EXPECT_EQ(records::textForm(r.read("r")), "1.5");
    r.next();
    for (const char* c : {"i", "s", "r", "d", "b", "v", "m"}) EXPECT_EQ(r.read(c), FieldValue{std::string()}) << c;
}

TEST_F(ConnectionTest, NewRecordNumberAfterInsert) {
    makeUnitTable();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(db_.execute(records::insertStatement(taggedUnit("丙"))), 1);
    ASSERT_EQ(db_.execute(records::deleteStatement(3)), 1);
    ASSERT_EQ(db_.execute(records::insertStatement(taggedUnit("丁"))), 1);
    Result r(db_, "select @@IDENTITY");
    ASSERT_TRUE(r.ran());
    EXPECT_EQ(records::recordNumber(r.read(0)), 4);  // not 3: numbers are never reused
}

// Closed in the middle of a transaction: the change is undone, and the file
// is free for others (a driver does not disconnect while a transaction is
// open, and the connection would live on with its locks).
TEST_F(ConnectionTest, ClosingInATransactionUndoesItAndLetsTheFileGo) {
    makeUnitTable();
    ASSERT_TRUE(db_.setAutoCommit(false));
    ASSERT_EQ(db_.execute(records::insertStatement(taggedUnit("甲"))), 1);
    db_.close();
    Connection other;
    ASSERT_TRUE(other.open(path_));
    EXPECT_EQ(other.execute(records::insertStatement(taggedUnit("乙"))), 1);
    units::RecordRows rows;
    units::readUnits(other, records::listingStatement(), rows);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.text(0, 0), "乙-1");
}

// A failed open leaves every statement failing, and the connection keeps
// why it could not open, for whatever tells the user.
TEST(ConnectionOpen, FailedOpenLeavesEverythingFailing) {
    Connection db;
    EXPECT_EQ(db.lastFailure().state, "");
    EXPECT_FALSE(db.open("/tmp/vo-no-such-dir/Database1.mdb"));
    EXPECT_FALSE(db.isOpen());
    const records::Failure why = db.lastFailure();
    EXPECT_EQ(why.state, "08001");
    EXPECT_NE(why.message.find("not found"), std::string::npos) << why.message;
    const Result listing(db, records::listingStatement());
    EXPECT_FALSE(listing.ran());
    EXPECT_EQ(listing.failure().message, why.message);
    EXPECT_EQ(db.execute(records::deleteStatement(1)), 0);
    EXPECT_TRUE(Result(db, "select 1").atEnd());
    EXPECT_EQ(db.lastFailure().message, why.message);
    db.close();
    EXPECT_EQ(db.lastFailure().state, "08003") << "closed, it says so";
}

TEST_F(ConnectionTest, ListingShowsFieldsOfOtherTypesInTheirTextForm) {
    // A table whose last two fields are not character columns.
    std::string ddl = "create table 单位信息 (编号 counter primary key";
    for (int n = 1; n <= 69; ++n) ddl += "," + records::bracketedName(records::field(n)) + " text(255)";
    ddl += ",[险种类型] integer,[备注] varbinary(10))";
    ASSERT_EQ(db_.execute(ddl), 1);
    records::Param bytes{"\x0a\xff"};
    bytes.binary = true;
    ASSERT_EQ(db_.execute("insert into 单位信息 (单位名称, 险种类型, 备注) values ('甲', -12, ?)", {bytes}), 1);
    units::RecordRows rows;
    EXPECT_EQ(units::readUnits(db_, records::listingStatement(), rows).rowsRead, 1);
    EXPECT_EQ(rows.recordNumber(0), 1);
    EXPECT_EQ(rows.text(0, 2), "甲");
    EXPECT_EQ(rows.text(0, 0), "");  // NULL
    EXPECT_EQ(rows.text(0, 69), "-12");
    EXPECT_EQ(rows.text(0, 70), "0AFF");
}

TEST_F(ConnectionTest, ListingTakesLongAndMissingValuesWhole) {
    makeUnitTable();
    auto u = taggedUnit("乙");
    u[70] = std::string(3000, 'L');  // longer than the column's buffer
    u[0] = std::string(200, 'R');    // a cell whose length needs two bytes in the row
    ASSERT_EQ(db_.execute(records::insertStatement(u)), 1);
    ASSERT_EQ(db_.execute("update 单位信息 set 单位名称 = null"), 1);
    units::RecordRows rows;
    EXPECT_EQ(units::readUnits(db_, records::listingStatement(), rows).rowsRead, 1);
    EXPECT_EQ(rows.text(0, 0), u[0]);
    EXPECT_EQ(rows.text(0, 2), "");
    EXPECT_EQ(rows.text(0, 3), "乙-4");
    EXPECT_EQ(rows.text(0, 70), u[70]);
}

TEST_F(ConnectionTest, AClosedResultReadsAsNothing) {
    makeUnitTable();
    ASSERT_EQ(db_.execute(records::insertStatement(taggedUnit("丙"))), 1);
    Result r(db_, records::listingStatement());
    std::string scratch;
    EXPECT_EQ(r.text(r.column(records::field(3).name), scratch), "丙-3");
    r.close();
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.text(3, scratch), "");
    EXPECT_EQ(r.read(records::field(3).name), FieldValue{std::string()});
}

// The Access driver has no query time-out: statements run without one, and
// the refusal is told to the debugger output once, not taken for a failure.
TEST_F(ConnectionTest, ARefusedTimeOutIsNoFailure) {
    std::vector<std::string> told;
    records::odbc::setDiagnosticSink([&](const std::string& line) { told.push_back(line); });
    makeUnitTable();
    EXPECT_EQ(db_.execute(records::insertStatement(taggedUnit("甲"))), 1);
    EXPECT_EQ(db_.execute(records::insertStatement(taggedUnit("乙"))), 1);
    units::RecordRows rows;
    EXPECT_EQ(units::readUnits(db_, records::listingStatement(), rows).rowsRead, 2);
    const auto search = records::searchStatements("乙-3", records::LikeDialect::Access);
    EXPECT_EQ(units::readSearch(db_, search, rows).rowsRead, 1);
    EXPECT_EQ(db_.execute(records::deleteStatement(1)), 1);
    std::size_t timeouts = 0;
    for (const auto& line : told) timeouts += line.find("SQL_QUERY_TIMEOUT") != std::string::npos;
    EXPECT_EQ(timeouts, 1u);
    // A statement the driver refuses says why.
    told.clear();
    EXPECT_EQ(db_.execute("select * from 没有这个表"), 0);
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(told[0].rfind("SQLPrepare: [", 0) == 0 || told[0].rfind("SQLExecute: [", 0) == 0) << told[0];
    records::odbc::setDiagnosticSink({});
}
