#include <gtest/gtest.h>

#include <string>

#include "csv_records.h"
#include "records/schema.h"
#include "tests/field_named.h"
#include "ui/main/findings_csv.h"

using namespace ui;

using vo_test_files::fieldNamed;

namespace {

std::string written(const units::RecordRows& rows, const checks::RegionalFigures& figures, csv::FindingsWritten* n) {
    std::string out;
    EXPECT_TRUE(csv::writeFindings(rows, figures, [&](std::string_view s) { return out.append(s.data(), s.size()), true; }, n));
    return out;
}

}  // namespace

TEST(FindingsCsv, ALineAFindingOfEachUnitInTheRowsOrder) {
    units::RecordRows rows;
    const auto unit = [&](const char* name, const char* code, std::vector<std::pair<const char*, const char*>> fields) {
        const int r = rows.append(rows.size() + 1);
        rows.setText(r, 0, code);
        rows.setText(r, 1, "12345678-9");
        rows.setText(r, 2, name);
        for (const auto& [field, value] : fields) rows.setText(r, fieldNamed(field) - 1, value);
    };
    unit("甲公司", "000123", {{"从业人员总数", "20"}, {"女职工人数", "25人"}, {"是否建立职工名册", "否"}});
    unit("乙公司", "2", {});  // nothing found: no line
    unit("丙公司", "3", {{"使用劳务派遣人数", "30"}, {"已订立书面劳动合同人数", "70"}, {"最底月工资", "2000"}});

    csv::FindingsWritten n;
    const auto lines = testing_support::parseCsv(written(rows, {2690, std::nullopt, std::nullopt}, &n));
    EXPECT_EQ(n.units, 2);
    EXPECT_EQ(n.findings, 4);
    ASSERT_EQ(lines.size(), 5u) << "a header and four findings";
    EXPECT_EQ(lines[0], (std::vector<std::string>{"单位名称", "社会保险登记证编码", "组织机构代码", "规则", "类别",
                                                  "字段", "填写的内容", "问题", "依据"}));
    EXPECT_EQ(lines[1], (std::vector<std::string>{"甲公司", "=\"000123\"", "=\"12345678-9\"", "=\"A1\"", "矛盾",
                                                  "女职工人数；从业人员总数", "=\"25人；20\"", "这部分人数多于从业人员总数",
                                                  "字段填写说明：从业人员总数包括在职职工、返聘和兼职人员等，各类人数都不应超过它"}));
    EXPECT_EQ(lines[2][3], "=\"B9\"") << "ids, codes and figures as formulas that keep them as typed";
    EXPECT_EQ(lines[2][4], "疑似违法");
    EXPECT_EQ(lines[2][6], "否");
    EXPECT_EQ(lines[3][0], "丙公司");
    EXPECT_EQ(lines[3][3], "=\"B2\"");
    EXPECT_EQ(lines[3][7], "劳务派遣用工超过用工总量的10%（比例 30.0%）");
    EXPECT_EQ(lines[4][3], "=\"B3\"") << "the office's monthly figure is set";

    // Without the figure the wage rule is not checked; a failed write stops at once.
    EXPECT_EQ(testing_support::parseCsv(written(rows, {}, &n)).size(), 4u);
    int calls = 0;
    EXPECT_FALSE(csv::writeFindings(rows, {}, [&](std::string_view) { return ++calls, false; }));
    EXPECT_EQ(calls, 1);
}

TEST(FindingsCsv, ProposedFileName) {
    EXPECT_EQ(csv::findingsFileName({2026, 3, 7, 9, 5, 0}), "检查结果20260307.csv");
}
