// Matching an exchanged file's units with the office's, and the user's decisions on them.
#include <gtest/gtest.h>

#include "keyed_rows.h"
#include "merge/compare.h"
#include "merge/plan.h"

using merge::Choice;
using merge::Match;
using vo_test_files::keyedRows;

TEST(Compare, EachUnitOfTheFileIsMatchedByItsKey) {
    const units::RecordRows office = keyedRows({
        {"R1", "", "甲"},          // 0
        {"", "O2", "乙"},          // 1
        {"", "", "丙"},            // 2
        {"R4", "", "丁", "111"},   // 3
        {"R5", "", "戊一"},        // 4
        {" R5", "", "戊二"},       // 5: the same key, blanks aside
        {"", "", ""},              // 6: blank key, matches nothing
        {"", "R1", "己"},          // 7: R1 as an organisation code is another key
    });
    const units::RecordRows file = keyedRows({
        {"R1", "", "甲"},
        {"\xA1\xA1", "O2 ", "乙"},  // the key matches; field 1 and 2 differ byte by byte
        {"", "", "丙"},
        {"R4", "", "丁", "222"},
        {"R5", "", "戊"},
        {"", "", "  "},
        {"R9", "", "新"},
        {"R9", "", "新二"},
        {"r1", "", "甲"},            // letter case counts
    });
    const struct {
        Match match;
        std::vector<int> officeRows;
        std::vector<int> differing;
        int sameKeyInFile;
    } expected[] = {
        {Match::Identical, {0}, {}, 1},
        {Match::Different, {1}, {1, 2}, 1},
        {Match::Identical, {2}, {}, 1},
        {Match::Different, {3}, {8}, 1},
        {Match::Ambiguous, {4, 5}, {}, 1},
        {Match::BlankKey, {}, {}, 1},
        {Match::New, {}, {}, 2},
        {Match::New, {}, {}, 2},
        {Match::New, {}, {}, 1},
    };
    const auto got = merge::compare(office, file);
    ASSERT_EQ(got.size(), std::size(expected));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].fileRow, static_cast<int>(i));
        EXPECT_EQ(got[i].match, expected[i].match);
        EXPECT_EQ(got[i].officeRows, expected[i].officeRows);
        EXPECT_EQ(got[i].differing, expected[i].differing);
        EXPECT_EQ(got[i].sameKeyInFile, expected[i].sameKeyInFile);
        EXPECT_EQ(got[i].choice, Choice::Keep);
    }
}

TEST(Plan, OnlyChoicesThatSuitTheMatch) {
    const units::RecordRows office = keyedRows({{"R1", "", "甲"}, {"R2", "", "乙"}, {"R2", "", "乙二"}});
    const units::RecordRows file = keyedRows({{"R0", "", "新"}, {"R1", "", "甲"}, {"R1", "", "甲改"}, {"R2", "", "乙"}, {"", "", ""}});
    auto plan = merge::compare(office, file);
    const struct {
        int unit;
        Choice choice;
        int target;
        bool allowed;
    } cases[] = {
        {0, Choice::Add, -1, true},   {0, Choice::Take, 0, false},   // new
        {1, Choice::Add, -1, false},  {1, Choice::Take, 0, false},   // identical
        {2, Choice::Take, -1, true},  {2, Choice::Take, 0, true},    // different: into its match
        {2, Choice::Take, 1, false},  {2, Choice::Add, -1, false},
        {3, Choice::Take, -1, false}, {3, Choice::Take, 2, true},    // ambiguous: a candidate picked
        {3, Choice::Take, 0, false},  {3, Choice::Add, -1, false},
        {4, Choice::Add, -1, true},   {4, Choice::Take, 0, false},   // blank key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " " << static_cast<int>(c.choice) << " " << c.target);
        auto copy = plan[static_cast<std::size_t>(c.unit)];
        EXPECT_EQ(merge::decide(copy, c.choice, c.target), c.allowed);
        EXPECT_EQ(copy.choice, c.allowed ? c.choice : Choice::Keep);
        EXPECT_TRUE(merge::decide(copy, Choice::Keep));
    }
    merge::decide(plan[2], Choice::Take);
    EXPECT_EQ(plan[2].target, 0);

    // All at once: never a guess among candidates.
    EXPECT_EQ(merge::decideAll(plan, Match::New, Choice::Add), 1);
    EXPECT_EQ(merge::decideAll(plan, Match::Ambiguous, Choice::Take), 0);
    EXPECT_EQ(merge::decideAll(plan, Match::Different, Choice::Keep), 1);
    EXPECT_EQ(plan[2].target, -1);
    EXPECT_EQ(merge::decideAll(plan, Match::BlankKey, Choice::Add), 1);
    const merge::PlanCounts n = merge::counts(plan);
    EXPECT_EQ(n.add, 2);
    EXPECT_EQ(n.take, 0);
}
