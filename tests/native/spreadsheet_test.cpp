// A real spreadsheet reads the export: the file the CSV writer makes is
// opened by LibreOffice Calc (headless) with nothing but the separator, the
// quote and the GBK character set given, every column on its standard type
// as a double-click would open it, and written out again as the cells show.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "records/schema.h"
#include "ui/main/csv_export.h"

namespace fs = std::filesystem;

namespace {

// RFC 4180 records; a spreadsheet ends its lines with LF or CR LF.
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = records.back().back();
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            records.emplace_back(1);
        } else {
            field += c;
        }
    }
    if (records.back().size() == 1 && records.back()[0].empty()) records.pop_back();
    return records;
}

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
    const fs::path dir = fs::temp_directory_path() / ("vo-spreadsheet-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    {
        std::ofstream out(dir / "export.csv", std::ios::binary);
        ASSERT_TRUE(ui::csv::writeRows(rows, [&](std::string_view s) { return bool(out.write(s.data(), s.size())); }));
    }
    // 67 is the office suite's number for GBK; its own profile keeps the
    // run apart from any other instance.
    const std::string command = "soffice --headless --norestore -env:UserInstallation=file://" + (dir / "profile").string() +
                                " --infilter=CSV:44,34,67 --convert-to 'csv:Text - txt - csv (StarCalc):44,34,67' --outdir " +
                                (dir / "out").string() + " " + (dir / "export.csv").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto records = parseCsv(read(dir / "out" / "export.csv"));
    ASSERT_EQ(records.size(), 1 + std::size(values));
    ASSERT_EQ(records[0].size(), records::kFieldCount);
    for (std::size_t k = 0; k < records::kFieldCount; ++k) EXPECT_EQ(records[0][k], records::kFields[k].name);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        ASSERT_EQ(records[i + 1].size(), records::kFieldCount) << values[i];
        EXPECT_EQ(records[i + 1][0], asCell(values[i]));
        EXPECT_EQ(records[i + 1][70], asCell(values[i]));
    }
    fs::remove_all(dir);
}
