// A real spreadsheet reads the exports: the files the CSV writers make (the
// record list's and the statistics') are opened by LibreOffice Calc
// (headless) with nothing but the separator, the quote and the GBK
// character set given, every column on its standard type as a double-click
// would open it, and written out again as the cells show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "csv_records.h"
#include "records/schema.h"
#include "stats/summary.h"
#include "tools/sampledb/sample_units.h"
#include "ui/main/csv_export.h"
#include "ui/main/findings_csv.h"
#include "ui/stats/report.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A spreadsheet cell holds a line break as LF.
std::string asCell(std::string value) {
    for (std::size_t at; (at = value.find("\r\n")) != std::string::npos;) value.replace(at, 2, "\n");
    return value;
}

// The CSV text as the spreadsheet shows it: opened and written out again,
// read back as records; nothing when the spreadsheet fails.
std::vector<std::vector<std::string>> throughSpreadsheet(const std::string& csv) {
    const fs::path dir = fs::temp_directory_path() / ("vo-spreadsheet-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    std::ofstream(dir / "export.csv", std::ios::binary).write(csv.data(), static_cast<std::streamsize>(csv.size()));
    // 67 is the office suite's number for GBK; its own profile keeps the
    // run apart from any other instance.
    const std::string command = "soffice --headless --norestore -env:UserInstallation=file://" + (dir / "profile").string() +
                                " --infilter=CSV:44,34,67 --convert-to 'csv:Text - txt - csv (StarCalc):44,34,67' --outdir " +
                                (dir / "out").string() + " " + (dir / "export.csv").string() + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << command;
    auto records = status == 0 ? testing_support::parseCsv(read(dir / "out" / "export.csv"))
                               : std::vector<std::vector<std::string>>{};
    fs::remove_all(dir);
    return records;
}

}  // namespace

TEST(Spreadsheet, OpensEveryCellAsStored) {
    const std::string values[] = {
        "123456789012345678", "000123", "0571-88886666", "行一\r\n行二", "-注意\r\n=第二行", "=SUM(A1)",
        "=1+1\r\n+1", "+5", "-5", "@x", "\t007", "12.50", "12.5", "-3.25", "0", "-0", "1e5", "TRUE",
        "Sep 21", "2012-09-21", "2012年9月21日", "9月21日", "50%", " 12", "1,234", "(5)", "１２３",
        "乗", "说\"明\",后", std::string(300, '9'), "单位名称",
    };
    units::RecordRows rows;
    for (const auto& v : values) {
        const int r = rows.append(0);
        rows.setText(r, 0, v);
        rows.setText(r, 70, v);
    }
    std::string csv;
    ASSERT_TRUE(ui::csv::writeRows(rows, [&](std::string_view s) { return csv.append(s.data(), s.size()), true; }));
    const auto records = throughSpreadsheet(csv);
    ASSERT_EQ(records.size(), 1 + std::size(values));
    ASSERT_EQ(records[0].size(), records::kFieldCount);
    for (std::size_t k = 0; k < records::kFieldCount; ++k) EXPECT_EQ(records[0][k], records::kFields[k].name);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        ASSERT_EQ(records[i + 1].size(), records::kFieldCount) << values[i];
        EXPECT_EQ(records[i + 1][0], asCell(values[i]));
        EXPECT_EQ(records[i + 1][70], asCell(values[i]));
    }
}

namespace {

// A field as a spreadsheet shows it: a formula ="..." gives its text.
std::string shownAs(const std::string& field) {
    if (field.size() < 3 || field.compare(0, 2, "=\"") != 0 || field.back() != '"') return field;
    std::string text = field.substr(2, field.size() - 3);
    for (std::size_t at = 0; (at = text.find("\"\"", at)) != std::string::npos; ++at) text.erase(at, 1);
    return text;
}

// Records without their empty fields at the end, as a spreadsheet pads them.
std::vector<std::vector<std::string>> trimmed(std::vector<std::vector<std::string>> records) {
    for (auto& r : records)
        while (!r.empty() && r.back().empty()) r.pop_back();
    return records;
}

// The CSV text as the spreadsheet shows it, checked line by line against
// what it was written to show (a formula as the text it gives).
std::vector<std::vector<std::string>> shownAsWritten(const std::string& csv) {
    auto expected = trimmed(testing_support::parseCsv(csv));
    for (auto& r : expected)
        for (auto& f : r) f = shownAs(f);
    auto shown = trimmed(throughSpreadsheet(csv));
    EXPECT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < std::min(shown.size(), expected.size()); ++i)
        EXPECT_EQ(shown[i], expected[i]) << "line " << i + 1;
    return shown;
}

}  // namespace

TEST(Spreadsheet, OpensTheStatisticsAsWritten) {
    std::vector<records::Unit> units;
    sampledb::UnitMaker maker(7);
    for (int i = 0; i < 60; ++i) units.push_back({i + 1, maker.next()});
    units[3].texts[19] = "其他";              // 单位状态 typed as the rest's own word
    for (int i = 10; i < 20; ++i) units[static_cast<std::size_t>(i)].texts[25] = "0012";  // leading zeros kept
    units[5].texts[26] = "1,200人";           // read as 1200
    units[6].texts[67] = "3.5万元";
    const stats::Summary summary = stats::summarize(stats::UnitList(units), {});
    const std::string csv = stats::csvText(stats::reportOf(summary, stats::coverageText(60, true)), "2026年12月13日");
    const auto shown = shownAsWritten(csv);
    ASSERT_GT(shown.size(), 2u);
    // The figures a person looks for, as the spreadsheet shows them.
    EXPECT_EQ(shown[1], (std::vector<std::string>{"统计范围", "查询结果 60 个单位"}));
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::vector<std::string>{"0012", "10", "16.7"}), shown.end());
}

TEST(Spreadsheet, OpensTheFindingsAsWritten) {
    units::RecordRows rows;
    sampledb::UnitMaker maker(11);
    for (int i = 0; i < 150; ++i) {
        const records::UnitTexts u = maker.next();
        const int r = rows.append(i + 1);
        for (std::size_t k = 0; k < u.size(); ++k) rows.setText(r, static_cast<int>(k), u[k]);
    }
    std::string csv;
    ui::csv::FindingsWritten written;
    ASSERT_TRUE(ui::csv::writeFindings(rows, {2690, 24, 1.5},
                                       [&](std::string_view s) { return csv.append(s.data(), s.size()), true; }, &written));
    ASSERT_GE(written.findings, 10) << "the sample units break rules";
    const auto shown = shownAsWritten(csv);
    ASSERT_GT(shown.size(), 2u);
    EXPECT_EQ(shown[0][3], "规则");
    EXPECT_EQ(static_cast<int>(shown.size()), 1 + written.findings);
}
