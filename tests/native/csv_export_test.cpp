#include <gtest/gtest.h>

#include "records/schema.h"
#include "ui/main/csv_export.h"

using namespace ui;

namespace {

std::string field(std::string_view text) {
    std::string out;
    csv::appendField(out, text);
    return out;
}

}  // namespace

TEST(CsvExport, FieldsOpenAsStored) {
    const struct {
        std::string value;
        std::string field;
    } cases[] = {
        {"", ""},
        {"单位名称", "单位名称"},
        {"乗", "\x81\x5C"},  // second byte 0x5C is no escape
        {"乗,\"", "\"\x81\x5C,\"\"\""},
        {"大街,1号", "\"大街,1号\""},
        {"说\"明\"", "\"说\"\"明\"\"\""},
        {"行一\r\n行二", "\"行一\r\n行二\""},
        // numbers a spreadsheet shows as written stay numbers
        {"12", "12"},
        {"0", "0"},
        {"-3.25", "-3.25"},
        {"0.5", "0.5"},
        {"123456789", "123456789"},
        // anything a spreadsheet would change or run is a formula giving the text
        {"000123", "\"=\"\"000123\"\"\""},
        {"123456789012345678", "\"=\"\"123456789012345678\"\"\""},
        {"1234567890", "\"=\"\"1234567890\"\"\""},
        {"12.50", "\"=\"\"12.50\"\"\""},
        {"-0", "\"=\"\"-0\"\"\""},
        {"1e5", "\"=\"\"1e5\"\"\""},
        {"=SUM(A1)", "\"=\"\"=SUM(A1)\"\"\""},
        {"+5", "\"=\"\"+5\"\"\""},
        {"-a", "\"=\"\"-a\"\"\""},
        {"@x", "\"=\"\"@x\"\"\""},
        {"\t007", "\"=\"\"\t007\"\"\""},
        {"TRUE", "\"=\"\"TRUE\"\"\""},
        {"１２３", "\"=\"\"１２３\"\"\""},
        {"a\"b,c", "\"=\"\"a\"\"\"\"b,c\"\"\""},
        {"-1\r\n\r\n-2\n", "\"=\"\"-1\"\"&CHAR(10)&CHAR(10)&\"\"-2\"\"&CHAR(10)\""},
        {"=乗", "\"=\"\"=\x81\x5C\"\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(field(c.value), c.field) << c.value;
}

TEST(CsvExport, LongFormulaTextInPiecesOfAtMost255Bytes) {
    const std::string ascii(300, '7');
    EXPECT_EQ(field(ascii), "\"=\"\"" + std::string(255, '7') + "\"\"&\"\"" + std::string(45, '7') + "\"\"\"");
    // A double-byte character is never split: 2 + 126 * 2 = 254 bytes, then the rest.
    std::string mixed = "77";
    for (int i = 0; i < 130; ++i) mixed += "中";
    const std::string out = field(mixed);
    const std::size_t joint = out.find("\"\"&\"\"");
    ASSERT_NE(joint, std::string::npos);
    EXPECT_EQ(joint, 4 + 254u);
    EXPECT_EQ(out.substr(joint + 5), "中中中中\"\"\"");
}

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
