#include <gtest/gtest.h>

#include "net/request_text.h"

namespace {

const std::string kAccept =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";
const std::string kLanguage = "Accept-Language: zh-cn\r\n";

}  // namespace

TEST(RequestText, DefaultLinesFollowWhatTheCallerLacks) {
    const std::string address = "HTTP://Host/a?b";
    const std::string referer = "Referer: " + address + "\r\n";
    const struct {
        std::string extra;
        std::string block;
    } cases[] = {
        {"", kAccept + referer + kLanguage},
        {"X-A: 1\r\n", "X-A: 1\r\n" + kAccept + referer + kLanguage},
        // Keys are looked for anywhere, regardless of case.
        {"accept: */*\r\n", "accept: */*\r\n" + referer + kLanguage},
        {"REFERER: x\r\n", "REFERER: x\r\n" + kAccept + kLanguage},
        // "Accept-Language: " holds no "Accept: ".
        {"Accept-Language: en\r\n", "Accept-Language: en\r\n" + kAccept + referer},
        {"Accept: a\r\nReferer: b\r\nAccept-Language: c\r\n", "Accept: a\r\nReferer: b\r\nAccept-Language: c\r\n"},
        // Without the blank after the colon the key is not there.
        {"Accept:a\r\n", "Accept:a\r\n" + kAccept + referer + kLanguage},
    };
    for (const auto& c : cases) EXPECT_EQ(net::requestHeaderBlock(c.extra, address), c.block) << c.extra;
}

TEST(RequestText, PostLinesAndProxy) {
    EXPECT_EQ(net::postBodyLines(7), "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 7\r\n");
    EXPECT_EQ(net::withoutSpaces(" 10.0.0.1 : 80 "), "10.0.0.1:80");
    EXPECT_EQ(net::withoutSpaces("   "), "");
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
