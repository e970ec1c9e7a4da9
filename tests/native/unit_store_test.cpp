// Saving units through the connection and the rows model, against a real
// database file and the Access-driver stand-in, and against a database on
// the PostgreSQL server.
#include <gtest/gtest.h>

#include <odbcinst.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "records/result.h"
#include "store_fixture.h"
#include "tests/stored_unit.h"
#include "units/listing.h"

using records::UnitTexts;
using Kind = units::SaveOutcome::Kind;

namespace {

using vo_test_files::Database;
using vo_test_files::taggedUnit;

class UnitStoreTest : public vo_test_files::StoreTest, public testing::WithParamInterface<Database> {
protected:
    void SetUp() override { openDatabase(GetParam()); }
    UnitTexts rowTexts(int row) { return records::textsOf(rows_.cells(row)); }
};

}  // namespace

TEST_P(UnitStoreTest, AddStoresNumbersAndAppendsTheUnit) {
    auto u = taggedUnit("甲");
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
        auto u = taggedUnit("乙");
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
        const units::SaveOutcome edit = store_.update(1, taggedUnit("乙"), u);
        EXPECT_EQ(edit.kind, Kind::TooLong);
        EXPECT_EQ(edit.field, c.field);
    }
    EXPECT_FALSE(stored(units + 1));
}

// The Access driver takes at most 2,000 characters a record outside the
// remark: a larger unit is refused before anything is sent, on the server
// too, and an edit may not make a unit larger than that.
TEST_P(UnitStoreTest, AUnitTooLargeForARecordIsRefusedBeforeItIsSent) {
    auto sized = [](std::size_t each) {  // ten fields of `each` characters, a long remark
        UnitTexts u;
        for (std::size_t k = 0; k < 10; ++k) u[k * 7] = std::string(each * 2, '\xB0');
        u[70] = std::string(10000, 'r');
        return u;
    };
    const UnitTexts large = sized(210), fits = sized(199);
    units::SaveOutcome o = store_.add(large);
    EXPECT_EQ(o.kind, Kind::TooLarge);
    EXPECT_EQ(o.limit, 2000);
    EXPECT_EQ(rows_.size(), 0);
    EXPECT_FALSE(stored(1)) << "nothing was sent";
    ASSERT_EQ(store_.add(fits).kind, Kind::Saved);
    EXPECT_EQ(stored(1), fits);
    o = store_.update(1, fits, sized(201));
    EXPECT_EQ(o.kind, Kind::TooLarge) << "an edit that makes the unit too large";
    EXPECT_EQ(stored(1), fits);
    // What the database itself says of such a unit: the Access driver
    // refuses it; the server stores it, and an edit that does not make it
    // larger may save it again.
    const bool stores = db_.execute(records::insertStatement(large)) == 1;
    EXPECT_EQ(stores, GetParam() == Database::Server) << db_.lastFailure().message;
    if (!stores) return;
    UnitTexts smaller = large;
    smaller[0].resize(smaller[0].size() - 2);
    EXPECT_EQ(store_.update(2, large, smaller).kind, Kind::Saved);
    EXPECT_EQ(store_.update(2, smaller, large).kind, Kind::TooLarge);
}

// A file made by CREATE_DB may be older than Jet 4.0, where the database
// does not tell an added unit's number: the add finds it all the same, as
// the unit holding its values among those numbered after the add began.
TEST(UnitStoreOlderFile, AddsAndNumbersUnitsWithoutAskingTheDatabase) {
    char dir[] = "/tmp/vo-older-XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    const std::string path = std::string(dir) + "/Database1.mdb";
    std::string attributes = "CREATE_DB=" + path + " General";
    attributes.append(2, '\0');
    ASSERT_TRUE(SQLConfigDataSource(nullptr, ODBC_ADD_DSN, records::kAccessDriver, attributes.c_str()));
    {
        records::Connection db;
        ASSERT_TRUE(db.open(path));
        ASSERT_EQ(db.execute(records::tableDefinition()), 1);
        EXPECT_EQ(records::Result(db, records::lastRecordNumberStatement(db.dbmsName())).ran(), false)
            << "the older file";
        units::RecordRows rows;
        units::UnitStore store(db, rows);
        for (const char* tag : {"甲", "甲", "乙"}) {  // the same values twice
            const units::SaveOutcome o = store.add(taggedUnit(tag));
            ASSERT_EQ(o.kind, Kind::Saved);
            EXPECT_EQ(o.recordNumber, rows.size());
            EXPECT_EQ(rows.recordNumber(o.row), o.recordNumber);
        }
        EXPECT_EQ(store.update(2, taggedUnit("甲"), taggedUnit("丙")).kind, Kind::Saved);
        EXPECT_EQ(vo_test_files::storedUnit(records::connectionText(path), 2), taggedUnit("丙"));
        EXPECT_EQ(vo_test_files::storedUnit(records::connectionText(path), 1), taggedUnit("甲"));
    }
    std::remove(path.c_str());
    rmdir(dir);
}

TEST_P(UnitStoreTest, UpdateWritesTheUnitAndItsRowWherever) {
    const auto before = taggedUnit("丙");
    ASSERT_EQ(store_.add(taggedUnit("丁")).kind, Kind::Saved);
    ASSERT_EQ(store_.add(before).kind, Kind::Saved);
    rows_.reorder({1, 0});  // sorted meanwhile: unit 2 is in row 0 now
    auto after = before;
    after[7] = "新电话|1";
    units::SaveOutcome o = store_.update(2, before, after);
    ASSERT_EQ(o.kind, Kind::Saved);
    EXPECT_EQ(o.row, 0);
    EXPECT_EQ(rowTexts(0), after);
    EXPECT_EQ(rowTexts(1), taggedUnit("丁"));
    EXPECT_EQ(stored(2), after);
    // Saving the same values again is no conflict.
    EXPECT_EQ(store_.update(2, before, after).kind, Kind::Saved);
}

TEST_P(UnitStoreTest, AUnitDeletedMeanwhileIsGoneAndNothingIsWritten) {
    ASSERT_EQ(store_.add(taggedUnit("戊")).kind, Kind::Saved);
    ASSERT_EQ(db_.execute(records::deleteStatement(1)), 1);
    EXPECT_EQ(store_.update(1, taggedUnit("戊"), taggedUnit("己")).kind, Kind::Gone);
    EXPECT_FALSE(stored(1));
    EXPECT_EQ(rowTexts(0), taggedUnit("戊"));
    // The form may then add it as a new unit.
    EXPECT_EQ(store_.add(taggedUnit("己")).recordNumber, 2);
}

// Another program saved the unit after the form took its values: what only
// one side changed is kept from that side; fields both changed differently
// are the user's to decide, and nothing is written until then.
TEST_P(UnitStoreTest, AChangeByAnotherProgramIsNeverOverwrittenUnseen) {
    ASSERT_EQ(store_.add(taggedUnit("庚")).kind, Kind::Saved);
    auto theirs = taggedUnit("庚");
    theirs[7] = "他们的新电话";
    theirs[9] = "他们的经济类型";
    auto saveTheirs = [&] {
        records::Connection other;
        ASSERT_TRUE(other.openWith(connection_));
        ASSERT_EQ(other.execute(records::updateStatement(theirs, 1)), 1);
    };
    saveTheirs();
    auto mine = taggedUnit("庚");
    mine[2] = "我改的名称";
    mine[9] = "他们的经济类型";  // the same change twice
    units::SaveOutcome o = store_.update(1, taggedUnit("庚"), mine);
    ASSERT_EQ(o.kind, Kind::Saved);
    auto both = theirs;
    both[2] = "我改的名称";
    EXPECT_EQ(o.values, both);
    EXPECT_EQ(stored(1), both);
    EXPECT_EQ(rowTexts(0), both);

    // Both change the phone, differently: only that field is theirs to
    // see and the user's to decide; the user's name change waits with it.
    theirs = both;
    theirs[7] = "他们又改的电话";
    saveTheirs();
    auto again = both;
    again[7] = "我改的电话";
    again[2] = "我又改的名称";
    o = store_.update(1, both, again);
    ASSERT_EQ(o.kind, Kind::Changed);
    EXPECT_EQ(o.current, theirs);
    EXPECT_EQ(o.conflicts, (std::vector<int>{8}));
    EXPECT_EQ(stored(1), theirs);
    EXPECT_EQ(rowTexts(0), both) << "the row waits for the user's choice";
    // Having seen their values, the user saves over them.
    o = store_.update(1, o.current, again);
    EXPECT_EQ(o.kind, Kind::Saved);
    EXPECT_EQ(stored(1), again);
}

TEST_P(UnitStoreTest, RemoveDeletesTheUnitAndNoOther) {
    for (const char* tag : {"甲", "乙"}) ASSERT_EQ(store_.add(taggedUnit(tag)).kind, Kind::Saved);
    EXPECT_TRUE(store_.remove(1));
    EXPECT_FALSE(stored(1));
    EXPECT_EQ(stored(2), taggedUnit("乙"));
    EXPECT_TRUE(store_.remove(1)) << "no unit of that number is no failure";
    EXPECT_EQ(rows_.size(), 2) << "the caller lists again";
}

TEST_P(UnitStoreTest, AClosedConnectionFails) {
    ASSERT_EQ(store_.add(taggedUnit("辛")).kind, Kind::Saved);
    db_.close();
    EXPECT_EQ(store_.add(taggedUnit("壬")).kind, Kind::Failed);
    EXPECT_EQ(store_.update(1, taggedUnit("辛"), taggedUnit("壬")).kind, Kind::Failed);
    EXPECT_FALSE(store_.remove(1));
    EXPECT_EQ(rows_.size(), 1);
}

// The Access driver closes a connection's open results at a commit
// ("SQLGetInfo Returned Values for Access": SQL_CURSOR_COMMIT_BEHAVIOR is
// SQL_CB_CLOSE): what still reads rows is told before each change commits.
TEST_P(UnitStoreTest, WhatStillReadsRowsIsToldBeforeACommitThatWouldCloseThem) {
    int told = 0;
    store_.setBeforeTransaction([&] { ++told; });
    ASSERT_EQ(store_.add(taggedUnit("甲")).kind, Kind::Saved);
    ASSERT_EQ(store_.update(1, taggedUnit("甲"), taggedUnit("乙")).kind, Kind::Saved);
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
    for (const char* tag : {"甲", "乙", "丙"}) ASSERT_EQ(store_.add(taggedUnit(tag)).kind, Kind::Saved);
    for (const bool told : {true, false}) {
        SCOPED_TRACE(told ? "told" : "not told");
        bool stop = false;
        store_.setBeforeTransaction(told ? std::function<void()>([&] { stop = true; }) : nullptr);
        units::RecordRows listed;
        const units::ListingOutcome o = units::readUnits(db_, records::listingStatement(), listed, [&] {
            if (listed.size() == 1) {
                EXPECT_EQ(store_.add(taggedUnit("丁")).kind, Kind::Saved);
            }
            return !stop;
        });
        EXPECT_EQ(o.stopped, told);
        EXPECT_EQ(o.failed, !told);
        EXPECT_EQ(listed.size(), told ? 1 : o.rowsRead);
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, UnitStoreTest, testing::Values(Database::AccessFile, Database::Server),
                         vo_test_files::databaseName);
