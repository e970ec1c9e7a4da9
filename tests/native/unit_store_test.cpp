// Saving units through the connection and the rows model, against a real
// database file and the Access-driver stand-in, and against a database on
// the PostgreSQL server.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "records/result.h"
#include "store_fixture.h"
#include "units/listing.h"

using records::UnitTexts;
using Kind = units::SaveOutcome::Kind;

namespace {

UnitTexts unit(const std::string& tag) {
    UnitTexts u;
    for (std::size_t i = 0; i < u.size(); ++i) u[i] = tag + "-" + std::to_string(i + 1);
    return u;
}

enum class Database { AccessFile, Server };
void PrintTo(Database d, std::ostream* os) { *os << (d == Database::Server ? "server" : "Access file"); }

class UnitStoreTest : public vo_test_files::StoreTest, public testing::WithParamInterface<Database> {
protected:
    void SetUp() override {
        if (GetParam() == Database::AccessFile) return openAccessFile();
        if (vo_test_server::serverText().empty()) GTEST_SKIP() << "no PostgreSQL server (VO_PG_SERVER)";
        openServer();
    }
    UnitTexts rowTexts(int row) {
        UnitTexts u;
        for (std::size_t k = 0; k < u.size(); ++k) u[k] = std::string(rows_.text(row, static_cast<int>(k)));
        return u;
    }
};

}  // namespace

TEST_P(UnitStoreTest, AddStoresNumbersAndAppendsTheUnit) {
    auto u = unit("甲");
    u[0] = "a|b";
    u[2] = "O'Brien";
    u[70] = "第一行\r\n" + std::string(5000, 'R');  // the remark has no length limit
    rows_.append(99);
    for (int i = 0; i < 2; ++i) {
        const units::SaveOutcome o = store_.add(u);
        ASSERT_EQ(o.kind, Kind::Saved);
        EXPECT_EQ(o.recordNumber, i + 1);
        EXPECT_EQ(o.row, i + 1);
        EXPECT_EQ(rows_.recordNumber(o.row), i + 1);
        EXPECT_EQ(rowTexts(o.row), u);
        EXPECT_EQ(stored(o.recordNumber), u);
    }
}

TEST_P(UnitStoreTest, AValueLongerThanItsColumnIsNamedAndNothingIsSent) {
    const struct {
        int field;
        std::string value;
        bool fits;
    } cases[] = {
        {3, std::string(255, 'x'), true},
        {3, std::string(256, 'x'), false},
        {40, std::string(255 * 2, '\xB0'), true},  // 255 GBK characters
        {40, std::string(256 * 2, '\xB0'), false},
        {71, std::string(70000, 'r'), true},
    };
    int units = 0;
    for (const auto& c : cases) {
        auto u = unit("乙");
        u[static_cast<std::size_t>(c.field - 1)] = c.value;
        const units::SaveOutcome o = store_.add(u);
        if (c.fits) {
            EXPECT_EQ(o.kind, Kind::Saved) << c.field;
            ++units;
            continue;
        }
        EXPECT_EQ(o.kind, Kind::TooLong);
        EXPECT_EQ(o.field, c.field);
        EXPECT_EQ(o.limit, 255);
        EXPECT_EQ(rows_.size(), units) << "no row for a refused unit";
        const units::SaveOutcome edit = store_.update(1, unit("乙"), u);
        EXPECT_EQ(edit.kind, Kind::TooLong);
        EXPECT_EQ(edit.field, c.field);
    }
    EXPECT_FALSE(stored(units + 1));
}

TEST_P(UnitStoreTest, UpdateWritesTheUnitAndItsRowWherever) {
    const auto before = unit("丙");
    ASSERT_EQ(store_.add(unit("丁")).kind, Kind::Saved);
    ASSERT_EQ(store_.add(before).kind, Kind::Saved);
    rows_.reorder({1, 0});  // sorted meanwhile: unit 2 is in row 0 now
    auto after = before;
    after[7] = "新电话|1";
    units::SaveOutcome o = store_.update(2, before, after);
    ASSERT_EQ(o.kind, Kind::Saved);
    EXPECT_EQ(o.row, 0);
    EXPECT_EQ(rowTexts(0), after);
    EXPECT_EQ(rowTexts(1), unit("丁"));
    EXPECT_EQ(stored(2), after);
    // Saving the same values again is no conflict.
    EXPECT_EQ(store_.update(2, before, after).kind, Kind::Saved);
}

TEST_P(UnitStoreTest, AUnitDeletedMeanwhileIsGoneAndNothingIsWritten) {
    ASSERT_EQ(store_.add(unit("戊")).kind, Kind::Saved);
    ASSERT_EQ(db_.execute(records::deleteStatement(1)), 1);
    EXPECT_EQ(store_.update(1, unit("戊"), unit("己")).kind, Kind::Gone);
    EXPECT_FALSE(stored(1));
    EXPECT_EQ(rowTexts(0), unit("戊"));
    // The form may then add it as a new unit.
    EXPECT_EQ(store_.add(unit("己")).recordNumber, 2);
}

TEST_P(UnitStoreTest, AChangeByAnotherProgramIsNeverOverwrittenUnseen) {
    ASSERT_EQ(store_.add(unit("庚")).kind, Kind::Saved);
    auto theirs = unit("庚");
    theirs[7] = "他们的新电话";
    {
        records::Connection other;
        ASSERT_TRUE(other.openWith(connection_));
        ASSERT_EQ(other.execute(records::updateStatement(theirs, 1)), 1);
    }
    auto mine = unit("庚");
    mine[2] = "我改的名称";
    units::SaveOutcome o = store_.update(1, unit("庚"), mine);
    ASSERT_EQ(o.kind, Kind::Changed);
    EXPECT_EQ(o.current, theirs);
    EXPECT_EQ(stored(1), theirs);
    EXPECT_EQ(rowTexts(0), unit("庚")) << "the row waits for the user's choice";
    // Having seen their values, the user saves over them.
    o = store_.update(1, o.current, mine);
    EXPECT_EQ(o.kind, Kind::Saved);
    EXPECT_EQ(stored(1), mine);
}

TEST_P(UnitStoreTest, RemoveDeletesTheUnitAndNoOther) {
    for (const char* tag : {"甲", "乙"}) ASSERT_EQ(store_.add(unit(tag)).kind, Kind::Saved);
    EXPECT_TRUE(store_.remove(1));
    EXPECT_FALSE(stored(1));
    EXPECT_EQ(stored(2), unit("乙"));
    EXPECT_TRUE(store_.remove(1)) << "no unit of that number is no failure";
    EXPECT_EQ(rows_.size(), 2) << "the caller lists again";
}

TEST_P(UnitStoreTest, AClosedConnectionFails) {
    ASSERT_EQ(store_.add(unit("辛")).kind, Kind::Saved);
    db_.close();
    EXPECT_EQ(store_.add(unit("壬")).kind, Kind::Failed);
    EXPECT_EQ(store_.update(1, unit("辛"), unit("壬")).kind, Kind::Failed);
    EXPECT_FALSE(store_.remove(1));
    EXPECT_EQ(rows_.size(), 1);
}

// The Access driver closes a connection's open results at a commit
// ("SQLGetInfo Returned Values for Access": SQL_CURSOR_COMMIT_BEHAVIOR is
// SQL_CB_CLOSE): what still reads rows is told before each change commits.
TEST_P(UnitStoreTest, WhatStillReadsRowsIsToldBeforeACommitThatWouldCloseThem) {
    int told = 0;
    store_.setBeforeTransaction([&] { ++told; });
    ASSERT_EQ(store_.add(unit("甲")).kind, Kind::Saved);
    ASSERT_EQ(store_.update(1, unit("甲"), unit("乙")).kind, Kind::Saved);
    ASSERT_TRUE(store_.remove(1));
    if (GetParam() == Database::AccessFile) {
        EXPECT_FALSE(db_.commitKeepsResults());
    }
    EXPECT_EQ(told, db_.commitKeepsResults() ? 0 : 3);
}

// A listing that lets the window work between rows (the search) while a form
// saves on the same connection: told in time, it stops with the rows it has;
// untold, the commit takes its cursor and the listing ends in an error.
TEST_P(UnitStoreTest, AListingUnderWayWhenASaveCommits) {
    if (db_.commitKeepsResults()) GTEST_SKIP() << "this database keeps results open across a commit";
    for (const char* tag : {"甲", "乙", "丙"}) ASSERT_EQ(store_.add(unit(tag)).kind, Kind::Saved);
    for (const bool told : {true, false}) {
        SCOPED_TRACE(told ? "told" : "not told");
        bool stop = false;
        store_.setBeforeTransaction(told ? std::function<void()>([&] { stop = true; }) : nullptr);
        units::RecordRows listed;
        const units::ListingOutcome o = units::readUnits(db_, records::listingStatement(), listed, [&] {
            if (listed.size() == 1) {
                EXPECT_EQ(store_.add(unit("丁")).kind, Kind::Saved);
            }
            return !stop;
        });
        EXPECT_EQ(o.stopped, told);
        EXPECT_EQ(o.failed, !told);
        EXPECT_EQ(listed.size(), told ? 1 : o.rowsRead);
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, UnitStoreTest, testing::Values(Database::AccessFile, Database::Server),
                         [](const testing::TestParamInfo<Database>& info) {
                             return info.param == Database::Server ? "Server" : "AccessFile";
                         });
