#include <gtest/gtest.h>

#include "net/page_charset.h"

TEST(PageCharset, Utf8ByHeaderOrByteOrderMark) {
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        const char* contentType;
        std::string body;
        bool utf8;
    } cases[] = {
        {"text/html; charset=UTF-8", "x", true},
        {"text/plain;charset=utf-8", "x", true},
        {"text/html; Charset = \"utf-8\"", "x", true},
        {"text/html; q=1; charset=utf8; format=flowed", "x", true},
        {"", bom + "x", true},
        {"text/html; charset=gbk", bom + "x", true},  // the mark wins
        {"text/html; charset=GBK", "x", false},
        {"text/html", "x", false},
        {"", "x", false},
        {"", "\xEF\xBB", false},
        {"text/html; mycharset=utf-8", "x", false},
        {"text/html; charset=utf-16", "x", false},
        {"text/utf-8", "x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(net::declaresUtf8(c.contentType, c.body), c.utf8) << c.contentType;
    EXPECT_EQ(net::charsetOf("text/html; charset=\"big5\"; x=y"), "big5");
    EXPECT_EQ(net::charsetOf("text/html"), "");
    EXPECT_EQ(net::withoutUtf8Bom(bom + "公告"), "公告");
    EXPECT_EQ(net::withoutUtf8Bom("公告"), "公告");
}
