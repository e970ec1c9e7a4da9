// Units read by record number, as the statistics window's bars list them:
// on an Access file (the stand-in) and on the server, in the order given,
// across several statements, without the numbers no unit has.
#include <gtest/gtest.h>

#include <vector>

#include "store_fixture.h"
#include "units/listing.h"

namespace {

using vo_test_files::Database;

class ListingTest : public vo_test_files::StoreTest, public testing::WithParamInterface<Database> {
protected:
    void SetUp() override { openDatabase(GetParam()); }
    std::vector<std::int32_t> numbers() const { return recordNumbers(rows_); }
};

TEST_P(ListingTest, ReadsTheUnitsOfTheNumbersInTheOrderGiven) {
    const int units = static_cast<int>(units::kNumbersAStatement) + 20;  // more than one statement takes
    for (int i = 1; i <= units; ++i) {
        records::UnitTexts u;
        u[2] = "单位" + std::to_string(i);
        ASSERT_EQ(db_.execute(records::insertStatement(u)), 1) << db_.lastFailure().message;
    }
    ASSERT_EQ(db_.execute(records::deleteStatement(7)), 1);
    const struct {
        const char* what;
        std::vector<std::int32_t> asked, listed;
    } cases[] = {
        {"in the order given", {9, 3, 12}, {9, 3, 12}},
        {"a deleted unit, a number none has, 0 and a repeat list nothing", {5, 7, 99999, 0, 5, 6}, {5, 6}},
        {"nothing asked", {}, {}},
    };
    for (const auto& c : cases) {
        rows_.clear();
        const units::ListingOutcome out = units::readNumbered(db_, c.asked, rows_);
        EXPECT_FALSE(out.failed) << c.what;
        EXPECT_EQ(numbers(), c.listed) << c.what;
    }
    EXPECT_EQ(rows_.text(0, 2), "");
    // Backwards over every unit: the last statement's units come first.
    std::vector<std::int32_t> all;
    for (int n = units; n >= 1; --n)
        if (n != 7) all.push_back(n);
    rows_.clear();
    rows_.append(0);  // rows already there stay first
    EXPECT_EQ(units::readNumbered(db_, all, rows_).rowsRead, units - 1);
    ASSERT_EQ(rows_.size(), units);
    EXPECT_EQ(rows_.recordNumber(0), 0);
    EXPECT_EQ(rows_.recordNumber(1), units);
    EXPECT_EQ(rows_.text(1, 2), "单位" + std::to_string(units));
    EXPECT_EQ(rows_.recordNumber(units - 1), 1);
}

TEST_P(ListingTest, AFailedReadSaysSo) {
    db_.close();
    EXPECT_TRUE(units::readNumbered(db_, {1, 2}, rows_).failed);
    EXPECT_EQ(rows_.size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Databases, ListingTest, testing::Values(Database::AccessFile, Database::Server),
                         vo_test_files::databaseName);

}  // namespace
