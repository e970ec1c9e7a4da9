#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "records/schema.h"
#include "tests/field_named.h"
#include "ui/main/row_checks.h"

using checks::Level;
using ui::RowChecks;

using vo_test_files::fieldNamed;

namespace {

// The rows' units: by name, the fields each types; every other field empty.
struct Unit {
    const char* name;
    std::vector<std::pair<const char*, const char*>> fields;
};
const Unit kUnits[] = {
    {"甲 clean", {}},
    {"乙 information", {{"是否组建工会", "否"}, {"从业人员总数", "30"}}},      // C2
    {"丙 one violation", {{"未成年工人数", "2"}}},                              // B5
    {"丁 two", {{"从业人员总数", "20"}, {"女职工人数", "25"}, {"是否建立职工名册", "否"}}},  // A1, B9
    {"戊 low wage", {{"最底月工资", "2000"}}},                                  // B3 with a monthly figure
};

units::RecordRows rowsOf(const Unit* units, std::size_t count) {
    units::RecordRows rows;
    for (std::size_t i = 0; i < count; ++i) {
        const int r = rows.append(static_cast<std::int32_t>(i + 1));
        rows.setText(r, 2, units[i].name);
        for (const auto& [field, value] : units[i].fields) rows.setText(r, fieldNamed(field) - 1, value);
    }
    return rows;
}

std::vector<Level> levels(RowChecks& checks, int rows) {
    std::vector<Level> out;
    for (int r = 0; r < rows; ++r) out.push_back(checks.level(r));
    return out;
}

}  // namespace

TEST(RowChecks, JudgesARowWhenAskedAndTheRestInSteps) {
    units::RecordRows rows = rowsOf(kUnits, std::size(kUnits));
    RowChecks checks(rows);
    EXPECT_FALSE(checks.complete());
    EXPECT_EQ(checks.level(3), Level::Attention) << "asked first, judged at once";
    EXPECT_EQ(checks.tally().withFindings, 1);
    EXPECT_FALSE(checks.judgeSome(2));
    EXPECT_TRUE(checks.judgeSome(2)) << "the row already judged is not counted again";
    EXPECT_EQ(levels(checks, 5),
              (std::vector<Level>{Level::None, Level::Information, Level::Attention, Level::Attention, Level::None}));
    EXPECT_EQ(checks.tally().withFindings, 3);
    EXPECT_EQ(checks.tally().attention, 2);
    EXPECT_EQ(checks.level(5), Level::None) << "no such row";
    EXPECT_EQ(checks.level(-1), Level::None);

    // Rows coming in at the end are judged as they come.
    const int added = rows.append(6);
    rows.setText(added, fieldNamed("未成年工人数") - 1, "1");
    EXPECT_FALSE(checks.complete());
    EXPECT_TRUE(checks.judgeSome(10));
    EXPECT_EQ(checks.tally().attention, 3);

    // The office's figures change the judgement: the wage below the minimum.
    checks.setFigures({2690, std::nullopt, std::nullopt});
    EXPECT_FALSE(checks.complete());
    EXPECT_EQ(checks.level(4), Level::Attention);
    // Changed texts are judged again once forgotten.
    rows.setText(4, fieldNamed("最底月工资") - 1, "3000");
    checks.forget();
    EXPECT_EQ(checks.level(4), Level::None);
}

TEST(RowChecks, JudgementsFollowTheRowsAndTheWorstComeFirst) {
    units::RecordRows rows = rowsOf(kUnits, std::size(kUnits));
    RowChecks checks(rows);
    checks.level(1);
    checks.level(3);
    // Sorted backwards: the judgements move with their rows.
    const std::vector<int> backwards{4, 3, 2, 1, 0};
    rows.reorder(backwards);
    checks.reorder(backwards);
    EXPECT_EQ(checks.tally().withFindings, 2) << "what was judged stays judged";
    EXPECT_EQ(levels(checks, 5),
              (std::vector<Level>{Level::None, Level::Attention, Level::Attention, Level::Information, Level::None}));
    EXPECT_TRUE(checks.complete());

    // Worst first: two serious findings, then one, then information only.
    const std::vector<int> worst = checks.worstFirst();
    std::vector<std::string> names;
    for (int r : worst) names.emplace_back(rows.text(r, 2));
    EXPECT_EQ(names, (std::vector<std::string>{"丁 two", "丙 one violation", "乙 information"}));
    // Narrowed to them, the tally is theirs.
    rows.reorder(worst);
    checks.reorder(worst);
    EXPECT_TRUE(checks.complete());
    EXPECT_EQ(checks.tally().withFindings, 3);
    EXPECT_EQ(checks.tally().attention, 2);
    EXPECT_EQ(levels(checks, 3), (std::vector<Level>{Level::Attention, Level::Attention, Level::Information}));
}

TEST(RowChecks, TallyText) {
    EXPECT_EQ(ui::tallyText({3, 2}, false), "正在检查单位信息……");
    EXPECT_EQ(ui::tallyText({3, 2}, true), "检查发现问题的单位：3个，其中需关注2个");
    EXPECT_EQ(ui::tallyText({0, 0}, true), "检查发现问题的单位：0个，其中需关注0个");
}
