#include <gtest/gtest.h>

#include "net/request_text.h"

namespace {

const std::string kAccept =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";
const std::string kLanguage = "Accept-Language: zh-cn\r\n";

}  // namespace

TEST(RequestText, DefaultLines) {
    const std::string address = "HTTP://Host/a?b";
    const std::string referer = "Referer: " + address + "\r\n";
    EXPECT_EQ(net::requestHeaderBlock(address), kAccept + referer + kLanguage);
}

TEST(RequestText, CookiesOfEverySetCookieLine) {
    using C = net::Cookie;
    struct {
        const char* headers;
        std::vector<C> cookies;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nContent-Length: 0\r\nSet-Cookie: b=2=3; path=/; expires=x\r\n\r\n",
         {C{"a", "1"}, C{"b", "2=3; path=/; expires=x"}}},
        {"HTTP/1.1 200 OK\r\nset-cookie: low=1\r\n\r\n", {C{"low", "1"}}},
        {"HTTP/1.1 200 OK\r\nSet-Cookie: nothing\r\nSet-Cookie: =v\r\n\r\n", {C{"", "v"}}},
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", {}},
        {"Set-Cookie: last=1", {C{"last", "1"}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(net::cookiesOfHeaders(c.headers), c.cookies) << c.headers;
    // The header query failed: 1024 spaces hold no cookie.
    EXPECT_TRUE(net::cookiesOfHeaders(std::string(1024, ' ')).empty());
}

TEST(RequestText, PageTextEndsAtTheFirstZeroByte) {
    EXPECT_EQ(net::textUpToZero(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(net::textUpToZero(std::string(255, '\0')), "");
    EXPECT_EQ(net::textUpToZero(""), "");
    EXPECT_EQ(net::textUpToZero("公告"), "公告");
}
