// The program's statements on a database of the PostgreSQL server, made by
// the server schema: the listing's order (the search: search_listing_test),
// and what a dropped connection, a statement the server cancels and another program's
// concurrent save do to the connection and the saves.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "records/diagnostics.h"
#include "records/result.h"
#include "records/server_schema.h"
#include "store_fixture.h"
#include "units/listing.h"

using records::UnitTexts;
using Kind = units::SaveOutcome::Kind;

namespace {

UnitTexts filled(const std::string& text) {
    UnitTexts u;
    u.fill(text);
    return u;
}

class ServerTest : public vo_test_files::StoreTest {
protected:
    void SetUp() override {
        openDatabase(vo_test_files::Database::Server);
    }
    void add(const UnitTexts& u) { ASSERT_EQ(db_.execute(records::insertStatement(u)), 1); }
    void addMany(int n) {
        ASSERT_TRUE(db_.setAutoCommit(false));
        for (int i = 1; i <= n; ++i) add(filled("单位" + std::string(i % 2 ? "甲" : "乙")));
        ASSERT_TRUE(db_.commit());
        ASSERT_TRUE(db_.setAutoCommit(true));
    }
    // Record numbers of what the statement lists, in its order.
    std::vector<int> numbers(const records::Statement& s) {
        units::RecordRows rows;
        units::readUnits(db_, s, rows);
        return recordNumbers(rows);
    }
    // Ends every connection to this test's database but the maintenance one.
    void dropConnections() {
        ASSERT_TRUE(vo_test_server::ServerDatabase::maintenance(
            "select pg_terminate_backend(pid) from pg_stat_activity where datname = '" + database_->serverName() + "'"));
    }
};

}  // namespace

TEST_F(ServerTest, TheDriverIsKnownByItsName) {
    EXPECT_EQ(db_.dbmsName(), "PostgreSQL");
    EXPECT_EQ(db_.quoteChar(), '"');
    EXPECT_EQ(records::lastRecordNumberStatement(db_.dbmsName()), "select lastval()");
}

TEST_F(ServerTest, AChangedUnitKeepsItsPlaceInTheListing) {
    for (const char* tag : {"一", "二", "三"}) add(filled(tag));
    ASSERT_EQ(db_.execute(records::updateStatement(filled("一改"), 1)), 1);
    ASSERT_EQ(db_.execute(records::deleteStatement(2)), 1);
    add(filled("四"));
    EXPECT_EQ(numbers(records::listingStatement()), (std::vector<int>{1, 3, 4}));
}

// A dropped connection fails at most the one statement that finds it gone
// (none when the driver knew before); the next one connects again.
TEST_F(ServerTest, ADroppedConnectionFailsAtMostOneStatement) {
    add(filled("甲"));
    dropConnections();
    const auto first = numbers(records::listingStatement());
    EXPECT_TRUE(first.empty() || first == std::vector<int>{1});
    EXPECT_EQ(numbers(records::listingStatement()), std::vector<int>{1});
    EXPECT_FALSE(db_.lost());
}

// The connection is dropped in the middle of a save (a trigger ends it):
// the save fails, nothing of it is stored, and the next save goes through.
TEST_F(ServerTest, ASaveWhoseConnectionIsDroppedWritesNothing) {
    add(filled("甲"));
    const std::string table = records::kServerTable;
    const char* drop = "create function vo_drop() returns trigger language plpgsql as "
                       "$$ begin perform pg_terminate_backend(pg_backend_pid()); return new; end $$";
    ASSERT_EQ(db_.execute(drop), 1);
    ASSERT_EQ(db_.execute("create trigger vo_drop after insert or update on " + table +
                          " for each row execute function vo_drop()"),
              1);
    EXPECT_EQ(store_.update(1, filled("甲"), filled("乙")).kind, Kind::Failed);
    EXPECT_EQ(store_.add(filled("丙")).kind, Kind::Failed);
    EXPECT_EQ(stored(1), filled("甲"));
    EXPECT_FALSE(stored(2));
    EXPECT_EQ(rows_.size(), 0);
    ASSERT_EQ(db_.execute("drop trigger vo_drop on " + table), 1);
    EXPECT_EQ(store_.update(1, filled("甲"), filled("乙")).kind, Kind::Saved);
    EXPECT_EQ(store_.add(filled("丙")).kind, Kind::Saved);
    EXPECT_EQ(numbers(records::listingStatement()), (std::vector<int>{1, 3}));
}

TEST_F(ServerTest, AListingCutShortByTheServerIsAFailureNotAShortList) {
    addMany(2500);  // more rows than the driver fetches at once
    records::Result r(db_, records::listingStatement());
    ASSERT_TRUE(r.ran());
    r.first();
    dropConnections();
    int read = 0;
    for (; !r.atEnd() && read < 5000; r.next()) ++read;
    EXPECT_LT(read, 2500);
    EXPECT_TRUE(r.failed());
}

// A statement that waits for a lock longer than the server allows is cancelled by the server.
TEST_F(ServerTest, AStatementTheServerCancelsFailsAndWritesNothing) {
    add(filled("甲"));
    ASSERT_EQ(db_.execute("set lock_timeout to 300"), 1);
    records::Connection other;  // holds the table while the statements wait for it
    ASSERT_TRUE(other.openWith(connection_));
    ASSERT_TRUE(other.setAutoCommit(false));
    ASSERT_EQ(other.execute(std::string("lock table ") + records::kServerTable + " in access exclusive mode"), 1);
    EXPECT_TRUE(numbers(records::listingStatement()).empty());
    EXPECT_EQ(db_.lastFailure().state, "55P03");
    EXPECT_EQ(store_.update(1, filled("甲"), filled("乙")).kind, Kind::Failed);
    EXPECT_FALSE(db_.lost());
    ASSERT_TRUE(other.rollback());
    EXPECT_EQ(numbers(records::listingStatement()), std::vector<int>{1});
    EXPECT_EQ(store_.update(1, filled("甲"), filled("乙")).kind, Kind::Saved);
    EXPECT_EQ(stored(1), filled("乙"));
}

// Another program changes the unit after this save read it and before it
// writes: the save sees their change instead of overwriting it, and keeps
// it beside the user's own.
TEST_F(ServerTest, AChangeCommittedDuringASaveIsNotOverwritten) {
    add(filled("甲"));
    records::Connection other;
    ASSERT_TRUE(other.openWith(connection_));
    ASSERT_TRUE(other.setAutoCommit(false));
    auto theirs = filled("甲");
    theirs[7] = "他们的电话";
    ASSERT_EQ(other.execute(records::updateStatement(theirs, 1)), 1);  // the unit is theirs until they commit
    std::thread commitLater([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        other.commit();
    });
    auto mine = filled("甲");
    mine[2] = "我的名称";
    const units::SaveOutcome o = store_.update(1, filled("甲"), mine);
    commitLater.join();
    ASSERT_EQ(o.kind, Kind::Saved);
    auto both = theirs;
    both[2] = "我的名称";
    EXPECT_EQ(o.values, both);
    EXPECT_EQ(stored(1), both);
}

// The search lets the window work between its rows: a save made meanwhile
// on the same connection neither fails nor cuts the search short.
TEST_F(ServerTest, ASaveWhileAListingIsReadLeavesBothWhole) {
    addMany(2500);
    records::Result r(db_, records::listingStatement());
    r.first();
    ASSERT_FALSE(r.atEnd());
    auto changed = filled("单位甲");
    changed[0] = "新的";
    EXPECT_EQ(store_.update(1, filled("单位甲"), changed).kind, Kind::Saved);
    EXPECT_EQ(store_.add(filled("新单位")).kind, Kind::Saved);
    int read = 0;
    for (; !r.atEnd(); r.next()) ++read;
    EXPECT_EQ(read, 2500);
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(stored(1), changed);
}

