// What the merge window says about each unit of an exchanged file: its key,
// its match, what becomes of it, and the pane beside the office's units.
#include <gtest/gtest.h>

#include "keyed_rows.h"
#include "merge/plan.h"
#include "ui/merge/comparison_texts.h"

using merge::Choice;
using merge::Match;
using vo_test_files::keyedRows;

namespace {

const units::RecordRows kOffice =
    keyedRows({{"R1", "", "甲"}, {"R2", "", "乙", "111"}, {"R3", "", "丙一"}, {" R3", "", "丙二", "9"}}, 11);
const units::RecordRows kFile =
    keyedRows({{"R1", "", "甲"}, {"R2", "", "乙", "222"}, {"R3", "", "丙"}, {"", "O9", "新"}, {"", "", ""}, {"", "O9", "新又"}}, 1);

}  // namespace

TEST(ComparisonTexts, EachUnitsKeyMatchAndChoice) {
    std::vector<merge::Comparison> plan = merge::compare(kOffice, kFile);
    const struct {
        const char *key, *match, *kept, *decided;
        Choice choice;
        int target;
    } cases[] = {
        {"登记证编码 R1", "相同", "不需要", "不需要", Choice::Keep, -1},
        {"登记证编码 R2", "不同", "保留本单位的", "采用文件的内容", Choice::Take, -1},
        {"登记证编码 R3", "多个匹配", "保留本单位的", "采用到编号 14", Choice::Take, 3},
        {"组织机构代码 O9", "新单位", "不添加", "添加", Choice::Add, -1},
        {"", "无标识", "不添加", "添加", Choice::Add, -1},
        {"组织机构代码 O9", "新单位", "不添加", "不添加", Choice::Keep, -1},
    };
    ASSERT_EQ(plan.size(), std::size(cases));
    for (std::size_t i = 0; i < plan.size(); ++i) {
        SCOPED_TRACE(i);
        merge::Comparison& c = plan[i];
        EXPECT_EQ(merge_ui::keyText(c, kFile), cases[i].key);
        EXPECT_STREQ(merge_ui::matchText(c.match), cases[i].match);
        EXPECT_EQ(merge_ui::choiceText(c, kOffice), cases[i].kept);
        ASSERT_TRUE(merge::decide(c, cases[i].choice, cases[i].target));
        EXPECT_EQ(merge_ui::choiceText(c, kOffice), cases[i].decided);
    }
    EXPECT_EQ(merge_ui::summaryText(plan), "文件中共 6 个单位：新单位 2，相同 1，不同 1，多个匹配 1，无标识 1。");
    EXPECT_EQ(merge_ui::countsText(merge::counts(plan)), "将添加 2 个新单位，用文件的内容修改 2 个单位。");
    EXPECT_EQ(merge_ui::countsText({}), "还没有选择要添加或采用的单位。");
}

TEST(ComparisonTexts, ThePaneSetsTheUnitBesideTheOffices) {
    const std::vector<merge::Comparison> plan = merge::compare(kOffice, kFile);
    const merge_ui::Details different = merge_ui::detailsOf(plan[1], kOffice, kFile);
    EXPECT_EQ(different.heading, "本单位编号 12 的单位与文件中的这个单位有 1 项不同：");
    ASSERT_EQ(different.rows.size(), 1u);
    EXPECT_EQ(different.rows[0].label, "法定代表人联系电话");
    EXPECT_EQ(different.rows[0].office, "111");
    EXPECT_EQ(different.rows[0].file, "222");

    const merge_ui::Details ambiguous = merge_ui::detailsOf(plan[2], kOffice, kFile);
    EXPECT_TRUE(ambiguous.candidates);
    ASSERT_EQ(ambiguous.rows.size(), 2u);
    EXPECT_EQ(ambiguous.rows[1].label, "编号 14");
    EXPECT_EQ(ambiguous.rows[1].office, "丙二");
    EXPECT_EQ(ambiguous.rows[1].file, "3 项不同");  // the registration (its blank counts), the name, the phone

    // A new unit shows what it brings; the file repeating its key says so.
    const merge_ui::Details added = merge_ui::detailsOf(plan[3], kOffice, kFile);
    EXPECT_FALSE(added.candidates);
    ASSERT_EQ(added.rows.size(), 2u);
    EXPECT_EQ(added.rows[1].label, "单位名称");
    EXPECT_EQ(added.rows[1].file, "新");
    EXPECT_NE(added.heading.find("（文件中有 2 个单位是这个组织机构代码。）"), std::string::npos) << added.heading;
}

TEST(ComparisonTexts, TheQuestionAndThePartsName) {
    const std::string file = merge_ui::confirmText({3, 4}, "张三.mdb", true);
    EXPECT_EQ(file.rfind("把“张三.mdb”中的单位合并到本单位的数据库：\r\n将添加 3 个新单位，用文件的内容修改 4 个单位。", 0), 0u);
    EXPECT_NE(file.find("备份在本程序的文件夹中"), std::string::npos);
    EXPECT_NE(merge_ui::confirmText({1, 0}, "x.mdb", false).find("不另做备份"), std::string::npos);
    EXPECT_EQ(merge_ui::proposedPartName(2025, 1, 31, 12), "单位信息20250131-12个单位.mdb");
}
