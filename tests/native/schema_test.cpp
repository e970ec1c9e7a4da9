#include <gtest/gtest.h>

#include <iconv.h>

#include <fstream>
#include <iterator>
#include <numeric>
#include <string>

#include "records/schema.h"
#include "records/server_schema.h"

using records::field;
using records::kFields;

TEST(Schema, LiteralsAreGbkBytes) {
    // The sources are UTF-8; the compiler must have turned the table name into GBK.
    EXPECT_EQ(std::string(records::kTable), "\xB5\xA5\xCE\xBB\xD0\xC5\xCF\xA2");
}

TEST(Schema, HeadersAndWidths) {
    ASSERT_EQ(kFields.size(), 71u);
    const int total = std::accumulate(kFields.begin(), kFields.end(), 0, [](int s, const auto& f) { return s + f.width; });
    EXPECT_EQ(total, 9952);
    for (int n = 1; n <= 71; ++n) {
        if (n == 39) continue;
        EXPECT_STREQ(field(n).header, field(n).name) << "field " << n;
    }
    EXPECT_STREQ(field(39).name, "外籍职工人数");
    EXPECT_STREQ(field(39).header, "名籍职工人数");
    EXPECT_STREQ(field(1).name, "社会保险登记证编码");
    EXPECT_STREQ(field(71).name, "备注");
}

TEST(Schema, OnlyFieldsWithParenthesesOrAngleBracketsAreBracketed) {
    for (int n = 1; n <= 71; ++n) {
        const bool expected = n == 7 || n == 38 || n == 41;
        EXPECT_EQ(records::needsBrackets(field(n)), expected) << "field " << n;
    }
    EXPECT_EQ(records::searchName(field(7)), "[法定代表人(负责人)]");
    EXPECT_EQ(records::searchName(field(38)), "[已办理<台港澳人员就业证>人数]");
    EXPECT_EQ(records::searchName(field(8)), "法定代表人联系电话");
    EXPECT_EQ(records::bracketedName(field(8)), "[法定代表人联系电话]");
}

// The script an administrator runs on the server is made from the field
// table: the copy kept with the program is the one it makes now.
TEST(ServerSchema, TheKeptScriptIsTheOneTheFieldTableMakes) {
    std::ifstream in(VO_SOURCE_DIR "/server/postgresql/schema.sql", std::ios::binary);
    ASSERT_TRUE(in) << "server/postgresql/schema.sql";
    std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    iconv_t cd = iconv_open("GBK", "UTF-8");
    std::string gbk(utf8.size(), '\0');
    char* src = utf8.data();
    char* dst = gbk.data();
    std::size_t left = utf8.size(), room = gbk.size();
    ASSERT_NE(iconv(cd, &src, &left, &dst, &room), static_cast<std::size_t>(-1));
    iconv_close(cd);
    gbk.resize(gbk.size() - room);
    EXPECT_EQ(gbk, records::serverSchema("UTF8"))
        << "make it again: build/native/tools/sampledb/vo-sampledb --server-schema > server/postgresql/schema.sql";
}
