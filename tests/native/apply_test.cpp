// A merge from start to end: an exchanged file read, matched with the office's
// units, decided and applied, into an Access file (with its copy) and into a
// database on the PostgreSQL server; and every way it stops before or in the
// middle, which leaves the office's database as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "merge/apply.h"
#include "merge/exchange_file.h"
#include "merge/plan.h"
#include "tests/merge_units.h"
#include "tests/temp_folder.h"
#include "tests/unit_database.h"
#include "units/listing.h"

namespace fs = std::filesystem;
using Kind = merge::ApplyOutcome::Kind;
using merge::Choice;
using merge::Match;
using records::UnitTexts;

namespace {

using vo_test_files::Database;
using vo_test_files::exchangedUnits;
using vo_test_files::kOfficeUnits;
using vo_test_files::UnitDatabase;

struct Stored {
    std::int32_t number;
    UnitTexts texts;
    bool operator==(const Stored& o) const { return number == o.number && texts == o.texts; }
};

class ApplyTest : public testing::TestWithParam<Database> {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        if (!UnitDatabase::available(GetParam())) GTEST_SKIP() << "no PostgreSQL server (VO_PG_SERVER)";
        officeDatabase_.emplace(GetParam(), dir_);
        ASSERT_TRUE(officeDatabase_->ok());
        database_ = officeDatabase_->path();
        connection_ = officeDatabase_->connection();
        ASSERT_TRUE(office_.openWith(connection_));
        for (const auto& u : kOfficeUnits) ASSERT_EQ(office_.execute(records::insertStatement(u)), 1);
        fs::create_directory(dir_ + "/MDB");
        exchange_ = dir_ + "/MDB/张三.mdb";
        ASSERT_TRUE(vo_test_files::writeUnitDatabase(exchange_, exchangedUnits()));
        readBoth();
    }
    void TearDown() override {
        office_.close();
        officeDatabase_.reset();
    }
    bool isFile() const { return GetParam() == Database::AccessFile; }

    void readBoth() {
        ASSERT_EQ(merge::readExchangeFile(exchange_, isFile() ? database_ : "", merge::systemFiles(), file_).kind,
                  merge::ExchangeRead::Kind::Read);
        officeRows_.clear();
        ASSERT_FALSE(units::readUnits(office_, records::listingStatement(), officeRows_).failed);
        plan_ = merge::compare(officeRows_, file_);
    }
    // Every unit of the office's database as another program reads it now.
    static std::vector<Stored> stored(const std::string& connection) {
        records::Connection other;
        EXPECT_TRUE(other.openWith(connection));
        units::RecordRows rows;
        units::readUnits(other, records::listingStatement(), rows);
        std::vector<Stored> out;
        for (int r = 0; r < rows.size(); ++r) out.push_back({rows.recordNumber(r), records::textsOf(rows.cells(r))});
        return out;
    }
    std::vector<Stored> officeBefore() const {
        std::vector<Stored> out;
        for (std::size_t i = 0; i < kOfficeUnits.size(); ++i)
            out.push_back({static_cast<std::int32_t>(i + 1), kOfficeUnits[i]});
        return out;
    }
    // Adds the new ones, takes the different one, and the ambiguous one into the second candidate.
    void decideTheUsualWay() {
        EXPECT_EQ(merge::decideAll(plan_, Match::New, Choice::Add), 2);
        EXPECT_EQ(merge::decideAll(plan_, Match::BlankKey, Choice::Add), 1);
        EXPECT_EQ(merge::decideAll(plan_, Match::Different, Choice::Take), 1);
        ASSERT_EQ(plan_[2].match, Match::Ambiguous);
        ASSERT_TRUE(merge::decide(plan_[2], Choice::Take, plan_[2].officeRows[1]));
    }
    merge::ApplyOptions options() {
        merge::ApplyOptions o;
        if (isFile()) o.databaseFile = database_;
        o.now.tm_year = 125, o.now.tm_mon = 0, o.now.tm_mday = 31, o.now.tm_hour = 9;
        return o;
    }

    vo_test_files::TempFolder folder_;
    const std::string dir_ = folder_.path();
    std::string database_, exchange_, connection_;
    std::optional<UnitDatabase> officeDatabase_;
    records::Connection office_;
    units::RecordRows officeRows_, file_;
    std::vector<merge::Comparison> plan_;
};

}  // namespace

TEST_P(ApplyTest, MergesTheChosenUnitsIntoTheOffice) {
    ASSERT_EQ(plan_.size(), 6u);
    const Match matches[] = {Match::Identical, Match::Different, Match::Ambiguous, Match::New, Match::BlankKey, Match::New};
    for (std::size_t i = 0; i < plan_.size(); ++i) EXPECT_EQ(plan_[i].match, matches[i]) << i;
    decideTheUsualWay();
    const merge::ApplyOutcome o = merge::apply(office_, officeRows_, file_, plan_, options());
    ASSERT_EQ(o.kind, Kind::Applied) << merge::message(o, file_);
    EXPECT_EQ(o.added, 3);
    EXPECT_EQ(o.taken, 2);
    EXPECT_EQ(o.backup.made, isFile());
    EXPECT_TRUE(office_.isOpen());

    auto expected = officeBefore();
    const auto file = exchangedUnits();
    expected[1].texts = file[1];
    expected[3].texts = file[2];
    // Numbered by the office's database, after its own units, in the file's order.
    for (std::size_t i : {3, 4, 5}) expected.push_back({static_cast<std::int32_t>(expected.size() + 1), file[i]});
    EXPECT_EQ(stored(connection_), expected);
    // The connection still works after the copy.
    EXPECT_EQ(office_.execute(records::deleteStatement(1)), 1);

    if (!isFile()) return;
    EXPECT_EQ(o.backup.path, dir_ + "/Database1-合并前备份-20250131-090000.mdb");
    EXPECT_EQ(stored(records::connectionText(o.backup.path)), officeBefore()) << "the copy holds the old units";
    const std::string text = merge::message(o, file_);
    EXPECT_NE(text.find(o.backup.path), std::string::npos) << text;
    // A second merge in the same second gets a copy of its own.
    readBoth();
    ASSERT_TRUE(merge::decide(plan_[0], Choice::Add));  // new again: the office's unit 1 is gone
    EXPECT_EQ(merge::apply(office_, officeRows_, file_, plan_, options()).backup.path,
              dir_ + "/Database1-合并前备份-20250131-090000-2.mdb");
}

// Refused before the copy and before anything is written.
TEST_P(ApplyTest, WhatIsRefusedBeforeAnythingIsWritten) {
    const struct {
        const char* what;
        std::function<void(units::RecordRows& file, std::vector<merge::Comparison>& plan)> decide;
        Kind kind;
        std::vector<std::pair<int, int>> tooLong;  // file row, field (0: the whole record)
    } cases[] = {
        {"nothing chosen", [](units::RecordRows&, std::vector<merge::Comparison>&) {}, Kind::Nothing, {}},
        {"two units into one office unit",
         [](units::RecordRows&, std::vector<merge::Comparison>& plan) {
             merge::decide(plan[1], Choice::Take);
             merge::decide(plan[2], Choice::Take, plan[2].officeRows[0]);
             plan[2].target = plan[1].target;  // as a window that did not ask would set it
         },
         Kind::SameTarget, {}},
        {"a value longer than its column",
         [](units::RecordRows& file, std::vector<merge::Comparison>& plan) {
             file.setText(3, 2, std::string(256, 'x'));
             file.setText(5, 12, std::string(256, '\xB0'));  // 128 GBK characters: fits
             file.setText(1, 21, std::string(300, 'y'));
             merge::decideAll(plan, Match::New, Choice::Add);
             merge::decideAll(plan, Match::Different, Choice::Take);
         },
         Kind::TooLong, {{1, 22}, {3, 3}}},
        {"a unit larger than the Access driver's record",
         [](units::RecordRows& file, std::vector<merge::Comparison>& plan) {
             for (int k = 30; k < 40; ++k) file.setText(3, k, std::string(210, 'z'));  // 2,100 characters
             merge::decideAll(plan, Match::New, Choice::Add);
         },
         Kind::TooLong, {{3, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        readBoth();
        c.decide(file_, plan_);
        const merge::ApplyOutcome o = merge::apply(office_, officeRows_, file_, plan_, options());
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_FALSE(o.backup.made);
        EXPECT_FALSE(merge::message(o, file_).empty());
        EXPECT_EQ(stored(connection_), officeBefore());
        ASSERT_EQ(o.tooLong.size(), c.tooLong.size());
        for (std::size_t i = 0; i < c.tooLong.size(); ++i) {
            EXPECT_EQ(o.tooLong[i].fileRow, c.tooLong[i].first);
            EXPECT_EQ(o.tooLong[i].field, c.tooLong[i].second);
            EXPECT_EQ(o.tooLong[i].limit, c.tooLong[i].second ? 255 : 2000);
        }
    }
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find("备份"), std::string::npos) << "no copy made";
}

// Stopped in the middle, after two of the five changes: the database is as
// it was, byte for byte for a file.
TEST_P(ApplyTest, StoppedHalfwayTheDatabaseIsAsItWas) {
    const struct {
        const char* what;
        std::function<bool(records::Connection& office)> afterTwo;  // false: stop
        std::function<void()> before;
        Kind kind;
    } cases[] = {
        {"cancelled", [](records::Connection&) { return false; }, nullptr, Kind::Stopped},
        {"the connection lost", [](records::Connection& office) { office.close(); return true; }, nullptr,
         Kind::Failed},
        {"an office unit deleted since the comparison", [](records::Connection&) { return true; },
         [this] {
             records::Connection other;
             ASSERT_TRUE(other.openWith(connection_));
             ASSERT_EQ(other.execute(records::deleteStatement(4)), 1);
         },
         Kind::Changed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!office_.isOpen()) {
            ASSERT_TRUE(office_.openWith(connection_));
        }
        readBoth();
        decideTheUsualWay();
        // The ambiguous unit's change (into unit 4) comes after the first two.
        std::rotate(plan_.begin(), plan_.begin() + 3, plan_.end());
        if (c.before) c.before();
        const auto before = stored(connection_);
        const std::string fileBefore = isFile() ? vo_test_files::fileBytes(database_) : "";
        merge::ApplyOptions o = options();
        o.progress = [&](int done, int total) {
            EXPECT_EQ(total, 5);
            return done != 2 || c.afterTwo(office_);
        };
        const merge::ApplyOutcome out = merge::apply(office_, officeRows_, file_, plan_, o);
        EXPECT_EQ(out.kind, c.kind) << merge::message(out, file_);
        if (c.kind == Kind::Changed) {
            EXPECT_EQ(out.officeNumber, 4);
        }
        EXPECT_EQ(stored(connection_), before);
        if (!isFile()) continue;
        EXPECT_EQ(vo_test_files::fileBytes(database_), fileBefore);
        EXPECT_EQ(vo_test_files::fileBytes(out.backup.path), fileBefore);
        fs::remove(out.backup.path);
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, ApplyTest, testing::Values(Database::AccessFile, Database::Server),
                         vo_test_files::databaseName);
