#include <gtest/gtest.h>

#include "base/csv_field.h"

namespace {

std::string field(std::string_view text) {
    std::string out;
    base::csv::appendField(out, text);
    return out;
}

}  // namespace

TEST(CsvField, FieldsOpenAsStored) {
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

TEST(CsvField, LongFormulaTextInPiecesOfAtMost255Bytes) {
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
