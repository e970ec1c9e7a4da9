#include <gtest/gtest.h>

#include "records/schema.h"
#include "ui/main/csv_export.h"

using namespace ui;

// The header line names each field (field 39 by its name, not by the list's
// header "名籍职工人数"); the rows follow in their order.
TEST(CsvExport, HeaderLineThenRowsInTheirOrder) {
    std::string headers;
    for (std::size_t k = 0; k < records::kFieldCount; ++k)
        headers += (k ? "," : "") + std::string(k == 38 ? "外籍职工人数" : records::kFields[k].header);
    headers += "\r\n";

    units::RecordRows rows;
    auto written = [&] {
        std::string out;
        int pieces = 0;
        EXPECT_TRUE(csv::writeRows(rows, [&](std::string_view s) {
            out.append(s.data(), s.size());
            ++pieces;
            return true;
        }));
        EXPECT_GE(pieces, 1);
        return out;
    };
    EXPECT_EQ(written(), headers) << "an empty list gives the header line alone";

    rows.append(7);
    rows.setText(0, 0, "000123");
    rows.setText(0, 2, "甲");
    rows.setText(0, 70, "行一\r\n行二");
    rows.append(3);
    rows.setText(1, 2, "乙");
    const std::string commas68(68, ',');
    EXPECT_EQ(written(),
              headers + "\"=\"\"000123\"\"\",,甲" + commas68 + "\"行一\r\n行二\"\r\n,,乙" + commas68 + "\r\n");

    // A failed write stops the export at once.
    int calls = 0;
    EXPECT_FALSE(csv::writeRows(rows, [&](std::string_view) { return ++calls, false; }));
    EXPECT_EQ(calls, 1);
}

TEST(CsvExport, ProposedFileName) {
    EXPECT_EQ(csv::proposedFileName({2026, 3, 7, 9, 5, 0}), "单位信息20260307.csv");
    EXPECT_EQ(csv::proposedFileName({2012, 12, 21, 0, 0, 0}), "单位信息20121221.csv");
}
