#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "checks/check.h"
#include "stats/summary.h"

using stats::Group;

namespace {

std::size_t fieldIndex(const char* name) {
    for (std::size_t k = 0; k < records::kFieldCount; ++k)
        if (std::strcmp(records::kFields[k].name, name) == 0) return k;
    ADD_FAILURE() << name << " is no field";
    return 0;
}

records::Unit unit(std::int32_t number, const std::map<const char*, const char*>& values) {
    records::Unit u;
    u.number = number;
    for (const auto& [name, value] : values) u.texts[fieldIndex(name)] = value;
    return u;
}

// Eight units whose figures are worked out by hand below.
std::vector<records::Unit> fixture() {
    return {
        unit(11, {{"单位状态", "单位登记（正常）"}, {"监控级别", "A"}, {"网格编号", "WG-1"}, {"从业人员总数", "100"},
                  {"女职工人数", "40"}, {"农民工人数", "30人"}, {"未参保人数", "5"}, {"单位累计欠缴金额", "1.5万元"},
                  {"已订立书面劳动合同人数", "90"}, {"应订立书面劳动合同人数", "100"}, {"参保人数", "95"}}),
        unit(12, {{"单位状态", " 单位登记（正常）　"}, {"监控级别", "B"}, {"网格编号", "WG-2"}, {"从业人员总数", "２０"},
                  {"农民工人数", "约10人"}, {"未参保人数", "0"}, {"单位累计欠缴金额", "0"},
                  {"已订立书面劳动合同人数", "20"}, {"应订立书面劳动合同人数", "20"}, {"参保人数", "20"}}),
        unit(13, {{"单位状态", "单位注销（含撤销、吊销）"}, {"监控级别", "A"}, {"网格编号", "  "},
                  {"从业人员总数", "abc"}, {"已订立书面劳动合同人数", "5"}, {"参保人数", "10"}}),
        unit(14, {{"监控级别", "B"}, {"网格编号", "WG-1"}, {"女职工人数", "20"}, {"农民工人数", "30"},
                  {"从业人员总数", "10"}, {"使用劳务派遣人数", "2"}, {"未参保人数", "3"}, {"参保人数", "无"}}),
        unit(15, {{"单位状态", "单位登记（正常）"}, {"监控级别", "C"}, {"网格编号", "WG-3"}, {"从业人员总数", "8"},
                  {"单位累计欠缴金额", "2,000元"}}),
        unit(16, {{"单位状态", "单位破产"}, {"网格编号", "WG-2"}, {"从业人员总数", "0"}}),
        unit(17, {{"单位状态", "单位破产"}, {"监控级别", "C"}, {"网格编号", "WG-3"}}),
        unit(18, {{"单位状态", "单位合并"}, {"监控级别", "A"}, {"网格编号", "WG-1"}, {"单位累计欠缴金额", "很多"}}),
    };
}

std::size_t groupingOf(const char* field) {
    for (std::size_t g = 0; g < stats::kGroupingCount; ++g)
        if (std::strcmp(stats::kGroupings[g].field, field) == 0) return g;
    ADD_FAILURE() << field << " is not grouped";
    return 0;
}

// A grouping as "label:units" in chart order, units by index.
std::string shown(const stats::Grouped& grouped) {
    std::string out;
    for (const Group& g : grouped.groups) {
        out += (out.empty() ? "" : " ") + stats::label(grouped, g) + ":";
        for (std::size_t i = 0; i < g.units.size(); ++i) out += (i ? "," : "") + std::to_string(g.units[i]);
    }
    return out;
}

const stats::FindingGroup& finding(const stats::Summary& s, const char* id, std::size_t message) {
    for (const auto& f : s.findings)
        if (std::strcmp(f.rule->id, id) == 0 && f.message == message) return f;
    ADD_FAILURE() << id << " is no finding";
    return s.findings.front();
}

}  // namespace

TEST(Summary, TablesNameFieldsOfTheRecord) {
    for (const auto& g : stats::kGroupings) fieldIndex(g.field);
    for (const auto& t : stats::kTotals) fieldIndex(t.field);
    for (const auto& r : stats::kRates) {
        fieldIndex(r.part);
        fieldIndex(r.other);
    }
}

TEST(Summary, UnitsByValueLargestFirstTiesByTextEmptyLast) {
    const auto units = fixture();
    const stats::Summary s = stats::summarize(stats::UnitList(units), {});
    ASSERT_EQ(s.size(), 8u);
    EXPECT_EQ(s.numbers, (std::vector<std::int32_t>{11, 12, 13, 14, 15, 16, 17, 18}));
    const struct {
        const char* field;
        const char* shown;
    } cases[] = {
        // Blanks around a value are no part of it; blanks alone are empty.
        {"单位状态", "单位登记（正常）:0,1,4 单位破产:5,6 单位合并:7 单位注销（含撤销、吊销）:2 未填:3"},
        // B and C tie at two units: in byte order of their texts.
        {"监控级别", "A:0,2,7 B:1,3 C:4,6 未填:5"},
        {"网格编号", "WG-1:0,3,7 WG-2:1,5 WG-3:4,6 未填:2"},
        {"单位类型", "未填:0,1,2,3,4,5,6,7"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(s.grouped[groupingOf(c.field)]), c.shown) << c.field;
    EXPECT_EQ(s.numbersOf(s.grouped[groupingOf("单位状态")].groups[1].units), (std::vector<std::int32_t>{16, 17}));
}

TEST(Summary, ValuesBeyondTheBarsGoTogetherAsOthers) {
    // Twelve values: G01 three times, 其他 (typed) and G02 twice, nine once.
    const char* grids[] = {"G01", "G01", "G01", "其他", "G02", "其他", "G02", "G11", "G10",
                           "G09", "G08", "G07", "G06", "G05", "G04", "G03", "未填"};
    std::vector<records::Unit> units;
    for (const char* g : grids) units.push_back(unit(static_cast<std::int32_t>(units.size() + 1), {{"网格编号", g}}));
    units.push_back(unit(99, {}));
    const stats::Summary s = stats::summarize(stats::UnitList(units), {});
    const stats::Grouped& grid = s.grouped[groupingOf("网格编号")];
    // Nine values by name, then the rest: the typed words quoted beside the groups of that name.
    EXPECT_EQ(shown(grid), "G01:0,1,2 G02:4,6 “其他”:3,5 G03:15 G04:14 G05:13 G06:12 G07:11 G08:10 "
                           "其他:7,8,9,16 未填:17");
    ASSERT_EQ(grid.groups.size(), stats::kValueBars + 1);
    EXPECT_EQ(grid.groups[9].kind, Group::Others);
    EXPECT_EQ(grid.groups[9].values, 4u);  // G09, G10, G11 and the typed 未填
    // Ten values or fewer keep a bar each, and a typed word with no such group stays as typed.
    units.resize(10);
    const stats::Summary fewer = stats::summarize(stats::UnitList(units), {});
    EXPECT_EQ(shown(fewer.grouped[groupingOf("网格编号")]), "G01:0,1,2 G02:4,6 其他:3,5 G09:9 G10:8 G11:7");
}

TEST(Summary, TotalsReadLenientlyWithTheUnreadableCounted) {
    const auto units = fixture();
    const stats::Summary s = stats::summarize(stats::UnitList(units), {});
    const struct {
        double sum;
        std::size_t read, unreadable;
    } expected[stats::kTotalCount] = {
        {100 + 20 + 10 + 8 + 0, 5, 1},  // 从业人员总数: "２０" read, "abc" not
        {40 + 20, 2, 0},                // 女职工人数
        {30 + 30, 2, 1},                // 农民工人数: "约10人" not read
        {2, 1, 0},                      // 使用劳务派遣人数
        {5 + 0 + 3, 3, 0},              // 未参保人数
        {15000 + 0 + 2000, 3, 1},       // 单位累计欠缴金额: "1.5万元", "2,000元"; "很多" not read
    };
    for (std::size_t t = 0; t < stats::kTotalCount; ++t) {
        EXPECT_DOUBLE_EQ(s.totals[t].sum, expected[t].sum) << stats::kTotals[t].field;
        EXPECT_EQ(s.totals[t].read, expected[t].read) << stats::kTotals[t].field;
        EXPECT_EQ(s.totals[t].unreadable, expected[t].unreadable) << stats::kTotals[t].field;
    }
}

TEST(Summary, RatesOverTheUnitsThatGiveBothFigures) {
    const auto units = fixture();
    const stats::Summary s = stats::summarize(stats::UnitList(units), {});
    // Contracts: units 11 and 12 (13 gives no whole): (90 + 20) / (100 + 20).
    EXPECT_EQ(s.rates[0].units, 2u);
    EXPECT_DOUBLE_EQ(s.rates[0].percent(), 110.0 * 100 / 120);
    // Insurance: 11, 12 and 14 ("无" insured, 3 not): (95 + 20 + 0) / (95 + 5 + 20 + 0 + 0 + 3).
    EXPECT_EQ(s.rates[1].units, 3u);
    EXPECT_DOUBLE_EQ(s.rates[1].part, 115);
    EXPECT_DOUBLE_EQ(s.rates[1].whole, 123);
    // No unit with both figures: no rate at all.
    const std::vector<records::Unit> none{fixture()[2]};
    const stats::Summary empty = stats::summarize(stats::UnitList(none), {});
    EXPECT_EQ(empty.rates[0].units, 0u);
    EXPECT_FALSE(empty.rates[0].known());
}

TEST(Summary, FindingsCountEachUnitOnce) {
    const auto units = fixture();
    checks::RegionalFigures figures;
    const stats::Summary s = stats::summarize(stats::UnitList(units), figures);
    // Unit 14 has more women and more migrant workers than employees: A1 twice, one unit.
    EXPECT_EQ(finding(s, "A1", 0).units, (std::vector<stats::Index>{3}));
    EXPECT_EQ(finding(s, "B1", 1).units, (std::vector<stats::Index>{0}));  // 90 of 100 signed
    EXPECT_EQ(finding(s, "B15", 0).units, (std::vector<stats::Index>{0, 3}));
    EXPECT_EQ(finding(s, "B15", 1).units, (std::vector<stats::Index>{0, 4}));
    EXPECT_EQ(finding(s, "U1", 0).units, (std::vector<stats::Index>{1, 2, 7}));
    EXPECT_EQ(finding(s, "B15", 1).label(), "B15 单位欠缴社会保险费");
    // Every finding the checks know is there, in the order of the rules.
    EXPECT_STREQ(s.findings.front().rule->id, "A1");
    EXPECT_STREQ(s.findings.back().rule->id, "U2");
    // Without the regional figures their rules are not checked, and the summary says so.
    EXPECT_TRUE(s.skipped.any());
    figures.monthlyWage = 2690;
    figures.hourlyWage = 24;
    figures.disabilityQuota = 1.5;
    EXPECT_TRUE(stats::summarize(stats::UnitList(units), figures).skipped.none());
}

TEST(Summary, ASubsetAsAfterASearch) {
    const auto all = fixture();
    const std::vector<records::Unit> found{all[3], all[7]};
    const stats::Summary s = stats::summarize(stats::UnitList(found), {});
    EXPECT_EQ(s.numbers, (std::vector<std::int32_t>{14, 18}));
    EXPECT_EQ(shown(s.grouped[groupingOf("监控级别")]), "A:1 B:0");
    EXPECT_EQ(s.numbersOf(s.grouped[groupingOf("监控级别")].groups[0].units), (std::vector<std::int32_t>{18}));
    EXPECT_DOUBLE_EQ(s.totals[0].sum, 10);
    EXPECT_EQ(s.totals[5].unreadable, 1u);
    EXPECT_EQ(s.rates[0].units, 0u);
}

TEST(Summary, NumbersAsTheFiguresShowThem) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0"}, {35000, "35000"}, {12.5, "12.5"}, {1.0 / 3, "0.33"}, {2.999, "3"}, {1234567.05, "1234567.05"}};
    for (const auto& c : cases) EXPECT_EQ(stats::numberText(c.value), c.text) << c.value;
    EXPECT_EQ(stats::percentText(110.0 * 100 / 120), "91.7%");
}
