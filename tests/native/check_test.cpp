#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "checks/check.h"
#include "records/schema.h"
#include "tests/field_named.h"

using checks::Findings;
using checks::RegionalFigures;

using vo_test_files::fieldNamed;

namespace {

const RegionalFigures kAllSet{2690, 24, 1.5};

struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> fields;  // by name; every other field empty
    std::vector<std::string> fires;  // rule ids, ".2" for a rule's second message
    RegionalFigures figures = kAllSet;
};

records::UnitTexts unitWith(const std::vector<std::pair<const char*, const char*>>& fields) {
    records::UnitTexts u;
    for (const auto& [name, text] : fields) u[static_cast<std::size_t>(fieldNamed(name) - 1)] = text;
    return u;
}

std::vector<std::string> fired(const Findings& result) {
    std::vector<std::string> ids;
    for (const checks::Finding& f : result.list)
        ids.push_back(std::string(f.rule->id) + (f.message == f.rule->messages[1] ? ".2" : ""));
    return ids;
}

const char* const kTotal = "从业人员总数";
const char* const kSigned = "已订立书面劳动合同人数";
const char* const kUnsigned = "未订立书面劳动合同人数";
const char* const kShould = "应订立书面劳动合同人数";
const char* const kNonFixed = "实行不定时工时制度的职工数";
const char* const kCombined = "实行综合计算工时制度的职工数";

// Each rule: fires, stays quiet at its boundary, never fires on an empty
// field, and reads full-width digits, unit words and yes/no words.
const Case kCases[] = {
    {"A1 over", {{kTotal, "100"}, {"女职工人数", "101"}}, {"A1"}},
    {"A1 equal", {{kTotal, "100"}, {"女职工人数", "100"}}, {}},
    {"A1 full width", {{kTotal, "１００人"}, {"残疾人数", "１０１"}}, {"A1"}},
    {"A1 each part on its own", {{kTotal, "10"}, {"返聘人数", "11"}, {"特殊工种持证人数", "12"}}, {"A1", "A1"}},
    {"A1 total empty", {{kTotal, ""}, {"女职工人数", "5"}}, {}},
    {"A1 total unreadable", {{kTotal, "abc"}, {"女职工人数", "5"}}, {"U1"}},
    {"A1 part unreadable", {{kTotal, "10"}, {"女职工人数", "很多"}}, {"U1"}},
    {"A2 over", {{kTotal, "100"}, {"本地城镇职工人数", "60"}, {"农民工人数", "41"}}, {"A2"}},
    {"A2 equal", {{kTotal, "100"}, {"本地城镇职工人数", "60"}, {"农民工人数", "40"}}, {}},
    {"A2 part empty", {{kTotal, "100"}, {"本地城镇职工人数", "60"}, {"农民工人数", ""}}, {}},
    {"A3 over", {{"已办理<外国人就业许可证>人数", "3"}, {"外籍职工人数", "2"}}, {"A3"}},
    {"A3 equal", {{"已办理<外国人就业许可证>人数", "2"}, {"外籍职工人数", "2"}}, {}},
    {"A4 parts miss", {{kSigned, "30"}, {kUnsigned, "5"}, {kShould, "40"}}, {"A4", "B1"}},
    {"A4 parts add up", {{kSigned, "30"}, {kUnsigned, "0"}, {kShould, "30"}}, {}},
    {"A4 decimals add up", {{kSigned, "0.1"}, {kUnsigned, "0.2"}, {kShould, "0.3"}}, {"B1"}},
    {"A4 over total", {{kShould, "41"}, {kTotal, "40"}}, {"A4.2"}},
    {"A4 equal total", {{kShould, "40"}, {kTotal, "40"}}, {}},
    {"A5 over", {{kTotal, "100"}, {"实行标准工时制度的职工数", "50"}, {kNonFixed, "30"}, {kCombined, "21"}}, {"A5"}},
    {"A5 equal", {{kTotal, "100"}, {"实行标准工时制度的职工数", "50"}, {kNonFixed, "30"}, {kCombined, "20"}}, {}},
    {"A5 known part alone over", {{kTotal, "100"}, {"实行标准工时制度的职工数", "101"}}, {"A5"}},
    {"A6 posts without people", {{"实行特殊工时的岗位数", "2"}, {kNonFixed, "0"}, {kCombined, "0"}}, {"A6"}},
    {"A6 people without posts", {{"实行特殊工时的岗位数", "无"}, {kNonFixed, "3"}}, {"A6.2"}},
    {"A6 posts and people", {{"实行特殊工时的岗位数", "2"}, {kNonFixed, "3"}}, {}},
    {"A6 people unknown", {{"实行特殊工时的岗位数", "2"}, {kNonFixed, "0"}}, {}},
    {"A7 over", {{kTotal, "100"}, {"参保人数", "80"}, {"未参保人数", "21"}}, {"A7", "B15"}},
    {"A7 equal", {{kTotal, "100"}, {"参保人数", "80"}, {"未参保人数", "20"}}, {"B15"}},
    {"A8 no with amount", {{"是否缴纳工资保障金", "否"}, {"缴纳工资保障金的金额", "3.5万元"}}, {"A8"}},
    {"A8 yes without amount", {{"是否缴纳工资保障金", "已缴纳"}, {"缴纳工资保障金的金额", "0"}}, {"A8.2"}},
    {"A8 yes with amount", {{"是否缴纳工资保障金", "是"}, {"缴纳工资保障金的金额", "5000"}}, {}},
    {"A8 amount empty", {{"是否缴纳工资保障金", "否"}, {"缴纳工资保障金的金额", ""}}, {}},
    {"A8 answer unreadable", {{"是否缴纳工资保障金", "不详"}, {"缴纳工资保障金的金额", "5000"}}, {"U2"}},
    {"A9 workers, no agency", {{"使用劳务派遣人数", "5"}, {"劳务派遣单位名称", "无"}}, {"A9"}},
    {"A9 agency, no workers", {{"使用劳务派遣人数", "0"}, {"劳务派遣单位名称", "东湖劳务派遣有限公司"}}, {"A9.2"}},
    {"A9 workers and agency", {{"使用劳务派遣人数", "5"}, {"劳务派遣单位名称", "东湖劳务派遣有限公司"}}, {}},
    {"A9 agency empty", {{"使用劳务派遣人数", "5"}, {"劳务派遣单位名称", ""}}, {}},
    {"A10 over", {{"最底月工资", "3000"}, {"上年度职工月平均工资", "2999"}}, {"A10"}},
    {"A10 equal", {{"最底月工资", "3000"}, {"上年度职工月平均工资", "3000"}}, {}},
    {"A11 arrears while paying", {{"单位累计欠缴金额", "100"}, {"单位参保缴费状态", " 参保缴费 "}}, {"A11", "B15.2"}},
    {"A11 no arrears", {{"单位累计欠缴金额", "0"}, {"单位参保缴费状态", "参保缴费"}}, {}},
    {"A11 paused", {{"单位累计欠缴金额", "100"}, {"单位参保缴费状态", "暂停缴费（中断）"}}, {"B15.2"}},
    {"A12 part-timers, no wage", {{"兼职人数", "3"}, {"非全日制用工小时最底工资", "无"}}, {"A12"}},
    {"A12 wage, no part-timers", {{"兼职人数", "0"}, {"非全日制用工小时最底工资", "24"}}, {"A12.2"}},
    {"A12 both", {{"兼职人数", "3"}, {"非全日制用工小时最底工资", "24元/小时"}}, {}},
    {"B1 unsigned", {{kUnsigned, "1"}}, {"B1"}},
    {"B1 rate below 100 %", {{kSigned, "9"}, {kShould, "10"}}, {"B1.2"}},
    {"B1 all signed", {{kSigned, "10"}, {kShould, "10"}, {kUnsigned, "0"}}, {}},
    {"B2 over 10 %", {{"使用劳务派遣人数", "12"}, {kSigned, "99"}}, {"B2"}},
    {"B2 exactly 10 %", {{"使用劳务派遣人数", "11"}, {kSigned, "99"}}, {}},
    {"B2 signed empty", {{"使用劳务派遣人数", "12"}}, {}},
    {"B3 below", {{"最底月工资", "2,689元"}}, {"B3"}},
    {"B3 at the minimum", {{"最底月工资", "2690"}}, {}},
    {"B3 no wage given", {{"最底月工资", "0"}}, {}},
    {"B4 below", {{"非全日制用工小时最底工资", "２３．９"}}, {"B4"}},
    {"B4 at the minimum", {{"非全日制用工小时最底工资", "24"}}, {}},
    {"B5 juveniles", {{"未成年工人数", "1人"}}, {"B5"}},
    {"B5 none", {{"未成年工人数", "0"}}, {}},
    {"B6 not approved", {{kNonFixed, "3"}, {"实施特殊工时制度是否经批准", "否"}}, {"B6"}},
    {"B6 approved", {{kNonFixed, "3"}, {"实施特殊工时制度是否经批准", "是"}}, {}},
    {"B6 nobody on the schemes", {{kNonFixed, "0"}, {kCombined, "0"}, {"实施特殊工时制度是否经批准", "否"}}, {}},
    {"B7 fewer certified", {{"特殊工种持证人数", "4"}, {"特殊工种岗位数", "5"}}, {"B7"}},
    {"B7 as many", {{"特殊工种持证人数", "5"}, {"特殊工种岗位数", "5"}}, {}},
    {"B8 fewer permits", {{"已办理<外国人就业许可证>人数", "1"}, {"外籍职工人数", "2"}}, {"B8"}},
    {"B9 no register", {{"是否建立职工名册", "未建立"}}, {"B9"}},
    {"B9 register", {{"是否建立职工名册", "是"}}, {}},
    {"B9 asked back", {{"是否建立职工名册", "是否"}}, {"U2"}},
    {"B10 no ledger", {{"是否建立工资支付台帐", "否"}}, {"B10"}},
    {"B11 wages late", {{"每月是否按时足额发放工资", "×"}}, {"B11"}},
    {"B12 no overtime pay", {{"是否按规定支付加班工资", "没有"}}, {"B12"}},
    {"B13 no annual leave", {{"是否执行带薪年休假制度", "N"}}, {"B13"}},
    {"B14 no rules", {{"是否制定内部劳动管理规章制度", "无"}}, {"B14"}},
    {"B14 rules", {{"是否制定内部劳动管理规章制度", "有"}}, {}},
    {"B15 uninsured and arrears", {{"未参保人数", "1"}, {"单位累计欠缴金额", "0.5万元"}}, {"B15", "B15.2"}},
    {"B15 none", {{"未参保人数", "0"}, {"单位累计欠缴金额", "0"}}, {}},
    {"B16 over 10 %", {{"使用实习生人数", "11"}, {kTotal, "100"}}, {"B16"}},
    {"B16 exactly 10 %", {{"使用实习生人数", "10"}, {kTotal, "100"}}, {}},
    {"C1 below quota", {{"残疾人数", "1"}, {kTotal, "100"}}, {"C1"}},
    {"C1 at quota", {{"残疾人数", "3"}, {kTotal, "200"}}, {}},
    {"C1 at a quota no binary fraction holds", {{"残疾人数", "11"}, {kTotal, "1000"}}, {}, {2690, 24, 1.1}},
    {"C1 no employees", {{"残疾人数", "0"}, {kTotal, "0"}}, {}},
    {"C2 no union at 25", {{"是否组建工会", "否"}, {kTotal, "25"}}, {"C2"}},
    {"C2 no union at 24", {{"是否组建工会", "否"}, {kTotal, "24"}}, {}},
    {"C2 union", {{"是否组建工会", "是"}, {kTotal, "100"}}, {}},
};

}  // namespace

TEST(Check, EachRuleFiresOnlyWhereItShould) {
    for (const Case& c : kCases) {
        const Findings result = checks::check(unitWith(c.fields), c.figures);
        EXPECT_EQ(fired(result), c.fires) << c.what;
        EXPECT_TRUE(result.skipped.none()) << c.what;
    }
}

TEST(Check, AnEmptyUnitHasNoFindings) {
    const Findings result = checks::check(records::UnitTexts{}, kAllSet);
    EXPECT_TRUE(result.list.empty());
    EXPECT_EQ(checks::summarize(result).level(), checks::Level::None);
}

// Every field that reads as nothing a rule needs is one finding, however
// many rules read it; a field no rule reads is never one.
TEST(Check, UnreadableFieldsAreOneFindingEach) {
    records::UnitTexts unit;
    unit.fill("不清楚");
    const Findings result = checks::check(unit, kAllSet);
    std::vector<int> fields;
    for (const checks::Finding& f : result.list) {
        ASSERT_TRUE(f.rule == &checks::kUnreadableNumber || f.rule == &checks::kUnreadableAnswer) << f.rule->id;
        ASSERT_EQ(f.involved.size(), 1u);
        EXPECT_EQ(f.involved[0].value, "不清楚");
        EXPECT_EQ(f.severity(), checks::Severity::Information);
        fields.push_back(f.involved[0].field);
    }
    EXPECT_TRUE(std::is_sorted(fields.begin(), fields.end()));
    EXPECT_EQ(std::adjacent_find(fields.begin(), fields.end()), fields.end()) << "once a field";
    const auto has = [&](const char* name) { return std::count(fields.begin(), fields.end(), fieldNamed(name)) == 1; };
    EXPECT_TRUE(has(kTotal));
    EXPECT_TRUE(has("是否组建工会"));
    EXPECT_FALSE(has("单位名称"));
    EXPECT_FALSE(has("已办理<台港澳人员就业证>人数")) << "the abolished certificate is checked by no rule";
    EXPECT_FALSE(has("劳务派遣单位名称")) << "a name is text, never unreadable";
    EXPECT_EQ(checks::summarize(result).level(), checks::Level::Information);
}

TEST(Check, RulesWithoutTheirRegionalFigureAreSkippedAndSaySo) {
    const records::UnitTexts unit =
        unitWith({{"最底月工资", "100"}, {"非全日制用工小时最底工资", "1"}, {"残疾人数", "0"}, {kTotal, "100"}});
    const Findings none = checks::check(unit, {});
    EXPECT_TRUE(none.list.empty());
    EXPECT_EQ(checks::skippedNote(none),
              "未设置月最低工资标准，B3 未检查；未设置小时最低工资标准，B4 未检查；未设置残疾人就业比例，C1 未检查");
    const Findings hourlyOnly = checks::check(unit, {std::nullopt, 24, std::nullopt});
    EXPECT_EQ(fired(hourlyOnly), std::vector<std::string>{"B4"});
    EXPECT_EQ(checks::skippedNote(hourlyOnly), "未设置月最低工资标准，B3 未检查；未设置残疾人就业比例，C1 未检查");
    EXPECT_EQ(checks::skippedNote(checks::check(unit, kAllSet)), "");
}

TEST(Check, FindingsKeepTheValuesAsTyped) {
    const Findings result = checks::check(unitWith({{kTotal, " １００ "}, {"女职工人数", "101人"}}), kAllSet);
    ASSERT_EQ(result.list.size(), 1u);
    const checks::Finding& f = result.list[0];
    EXPECT_EQ(f.severity(), checks::Severity::Contradiction);
    ASSERT_EQ(f.involved.size(), 2u);
    EXPECT_EQ(f.involved[0].field, fieldNamed("女职工人数"));
    EXPECT_EQ(f.involved[0].value, "101人");
    EXPECT_EQ(f.involved[1].value, " １００ ");
    EXPECT_EQ(checks::describe(f), "这部分人数多于从业人员总数（女职工人数：101人，从业人员总数： １００ ）");
    // A share is shown with the fields; an empty field is never named.
    const Findings share = checks::check(unitWith({{"使用劳务派遣人数", "30"}, {kSigned, "70"}}), kAllSet);
    ASSERT_EQ(share.list.size(), 1u);
    EXPECT_EQ(checks::describe(share.list[0]),
              "劳务派遣用工超过用工总量的10%（使用劳务派遣人数：30，已订立书面劳动合同人数：70；比例 30.0%）");
    EXPECT_EQ(checks::problemText(share.list[0]), "劳务派遣用工超过用工总量的10%（比例 30.0%）");
    EXPECT_EQ(checks::problemText(f), "这部分人数多于从业人员总数");
    const Findings partly = checks::check(unitWith({{kTotal, "100"}, {"参保人数", "101"}}), kAllSet);
    ASSERT_EQ(fired(partly), (std::vector<std::string>{"A1", "A7"}));
    EXPECT_EQ(partly.list[1].involved.size(), 2u) << "未参保人数 is empty";
}

TEST(Check, UnitsWithFindingsComeWorstFirst) {
    const std::vector<checks::Summary> units = {
        {0, 0}, {0, 2}, {1, 0}, {3, 1}, {1, 4}, {0, 0}, {1, 0}, {0, 5},
    };
    EXPECT_EQ(checks::worstFirst(units), (std::vector<std::size_t>{3, 4, 2, 6, 7, 1}));
    EXPECT_EQ(units[0].level(), checks::Level::None);
    EXPECT_EQ(units[1].level(), checks::Level::Information);
    EXPECT_EQ(units[2].level(), checks::Level::Attention);
}
