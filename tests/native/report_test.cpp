// The report of a summary: its tables and charts as a person reads them,
// each bar with exactly its units, and the CSV lines of the export.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/summary.h"
#include "ui/stats/report.h"

using namespace stats;

namespace {

// Four units: 单位状态, 监控级别, 从业人员总数, 未参保人数, 参保人数, 已订立 and 应订立书面劳动合同人数.
std::vector<records::Unit> fixture() {
    const struct {
        const char *status, *level, *staff, *uninsured, *insured, *signedUp, *should;
    } rows[] = {
        {"单位登记（正常）", "A", "10", "2", "8", "10", "10"},
        {"单位登记（正常）", "", "x", "", "", "", ""},
        {"单位破产", "A", "", "", "", "", ""},
        {"", "B", "", "", "", "", ""},
    };
    std::vector<records::Unit> units;
    for (const auto& r : rows) {
        records::Unit u;
        u.number = static_cast<std::int32_t>(units.size() + 101);
        u.texts[19] = r.status;
        u.texts[24] = r.level;
        u.texts[26] = r.staff;
        u.texts[66] = r.uninsured;
        u.texts[68] = r.insured;
        u.texts[49] = r.signedUp;
        u.texts[50] = r.should;
        units.push_back(u);
    }
    return units;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

}  // namespace

TEST(Report, TablesAndChartsWithTheUnitsOfEachBar) {
    const auto units = fixture();
    const Summary s = summarize(UnitList(units), {});
    const Report r = reportOf(s, coverageText(4, true));
    EXPECT_EQ(r.coverage, "查询结果 4 个单位");
    ASSERT_EQ(r.tables.size(), 2u);
    EXPECT_EQ(r.tables[0].rows[0], (std::vector<std::string>{"从业人员总数（人）", "10", "1", "1"}));
    EXPECT_EQ(r.tables[0].rows[5], (std::vector<std::string>{"单位累计欠缴金额（元）", "0", "0", "0"}));
    EXPECT_EQ(r.tables[1].rows[0], (std::vector<std::string>{"书面劳动合同签订率", "100", "10", "10", "1"}));
    EXPECT_EQ(r.tables[1].rows[1], (std::vector<std::string>{"参保率", "80", "8", "10", "1"}));

    ASSERT_EQ(r.charts.size(), kGroupingCount + 1);
    const ReportChart& status = r.charts[0];
    EXPECT_EQ(status.chart.title, "按单位状态");
    const struct {
        const char* label;
        const char* number;
        bool apart;
        std::vector<Index> units;
    } bars[] = {
        {"单位登记（正常）", "2（50.0%）", false, {0, 1}},
        {"单位破产", "1（25.0%）", false, {2}},
        {"未填", "1（25.0%）", true, {3}},
    };
    ASSERT_EQ(status.chart.bars.size(), std::size(bars));
    for (std::size_t i = 0; i < std::size(bars); ++i) {
        EXPECT_EQ(status.chart.bars[i].label, bars[i].label);
        EXPECT_EQ(status.chart.bars[i].number, bars[i].number);
        EXPECT_EQ(status.chart.bars[i].apart, bars[i].apart);
        EXPECT_EQ(*status.units[i], bars[i].units);
    }
    // The findings that some unit has, each bar with its units; what was not checked below.
    const ReportChart& found = r.charts.back();
    ASSERT_EQ(found.chart.bars.size(), 2u);
    EXPECT_EQ(found.chart.bars[0].label, "B15 有职工未参加社会保险");
    EXPECT_EQ(*found.units[0], (std::vector<Index>{0}));
    EXPECT_EQ(found.chart.bars[1].label, "U1 填写的内容不能读作数字");
    EXPECT_EQ(s.numbersOf(*found.units[1]), (std::vector<std::int32_t>{102}));
    EXPECT_NE(found.chart.note.find("B3"), std::string::npos) << found.chart.note;
}

TEST(Report, NoUnitsNoRatesNoFindings) {
    const Report r = reportOf(summarize(UnitList({}), {1000, 20, 1.5}), coverageText(0, false));
    EXPECT_EQ(r.coverage, "全部 0 个单位");
    EXPECT_EQ(r.tables[1].rows[0][1], "—");
    EXPECT_TRUE(r.charts[0].chart.bars.empty());
    EXPECT_EQ(r.charts.back().chart.note, "没有发现问题");
}

TEST(Report, CsvLinesUnderTheirTitles) {
    const auto units = fixture();
    const Summary s = summarize(UnitList(units), {});
    const auto csv = lines(csvText(reportOf(s, coverageText(4, false)), "2026年12月13日"));
    ASSERT_GT(csv.size(), 20u);
    EXPECT_EQ(std::vector<std::string>(csv.begin(), csv.begin() + 7),
              (std::vector<std::string>{"用人单位统计", "统计范围,全部 4 个单位", "统计日期,\"=\"\"2026年12月13日\"\"\"", "",
                                        "人数与金额合计", "项目,合计,有数值的单位,无法读取的单位",
                                        "从业人员总数（人）,10,1,1"}));
    const auto at = std::find(csv.begin(), csv.end(), "按单位状态");
    ASSERT_NE(at, csv.end());
    EXPECT_EQ(std::vector<std::string>(at, at + 6),
              (std::vector<std::string>{"按单位状态", "单位状态,单位数,占比（%）", "单位登记（正常）,2,50", "单位破产,1,25",
                                        "未填,1,25", ""}));
    // Texts a spreadsheet would take for something else stay texts.
    EXPECT_NE(std::find(csv.begin(), csv.end(), "\"=\"\"B15 有职工未参加社会保险\"\"\",1,25"), csv.end());
    EXPECT_EQ(proposedFileName(2026, 3, 7), "单位统计20260307.csv");
}
