// The web accessor against a loopback server of the test's own.
#include <gtest/gtest.h>

#include <windows.h>
#include <wininet.h>

#include <cstring>

#include "http_server.h"
#include "net/http.h"

using testing_support::Reply;
using testing_support::SeenRequest;
using testing_support::TestHttpServer;

namespace {

const std::string kAcceptLine =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*";

// Every header line whose name is one of ours, in the order sent.
std::vector<std::string> ownLines(const SeenRequest& r) {
    std::vector<std::string> out;
    for (const auto& h : r.headers)
        for (const char* key : {"Accept:", "Referer:", "Accept-Language:", "Content-Type:", "X-"})
            if (h.compare(0, std::strlen(key), key) == 0) out.push_back(h);
    return out;
}

std::string cookiesAt(const std::string& url) {
    char buf[2048] = {};
    DWORD size = sizeof buf;
    return InternetGetCookieA(url.c_str(), nullptr, buf, &size) ? std::string(buf, std::strlen(buf)) : std::string();
}

}  // namespace

TEST(WebAccessor, FetchPageSendsTheFixedHeaderBlock) {
    TestHttpServer server([](const SeenRequest&) { return TestHttpServer::ok("公告内容"); });
    const std::string address = "HTTP://127.0.0.1:" + std::to_string(server.port()) + "/Dir/Page.asp?id=3&x=/y";
    HTTP类 web;
    const HTTP类::Page page = web.fetchPage(address);
    EXPECT_EQ(page.text, "公告内容");
    EXPECT_TRUE(page.answered);
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    const SeenRequest& r = seen[0];
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.target, "/Dir/Page.asp?id=3&x=/y");
    EXPECT_EQ(r.header("Host"), "127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(r.header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
    const std::vector<std::string> expected = {kAcceptLine, "Referer: " + address, "Accept-Language: zh-cn"};
    EXPECT_EQ(ownLines(r), expected);
}

TEST(WebAccessor, PathsOfAddresses) {
    TestHttpServer server([](const SeenRequest&) { return TestHttpServer::ok("x"); });
    const std::string at = "127.0.0.1:" + std::to_string(server.port());
    const struct {
        std::string address;
        const char* target;
    } cases[] = {
        {"http://" + at, "/"},
        {"http://" + at + "/", "/"},
        {at + "/no/prefix.htm", "/no/prefix.htm"},
        {"hTTp://" + at + "/a.asp?q=1&r=2", "/a.asp?q=1&r=2"},
        // Another scheme word is read as the host text: here the server and
        // its port, so the request goes out for what follows, "//x/y".
        {at + "://x/y", "//x/y"},
    };
    HTTP类 web;
    for (const auto& c : cases) EXPECT_EQ(web.fetchPage(c.address).text, "x") << c.address;
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].target, cases[i].target) << cases[i].address;
        EXPECT_EQ(seen[i].header("Referer"), cases[i].address);
    }
}

TEST(WebAccessor, BodiesAsText) {
    const std::string withZero("前\0后", 5);
    std::string body;
    TestHttpServer server([&](const SeenRequest&) { return TestHttpServer::ok(body); });
    HTTP类 web;
    const struct {
        std::string body;
        std::string text;
    } cases[] = {
        {withZero, "前"},
        {"", ""},
        {std::string(5000, 'a') + "b", std::string(5000, 'a') + "b"},  // many blocks, in order
    };
    for (const auto& c : cases) {
        body = c.body;
        const HTTP类::Page page = web.fetchPage(server.url("/"));
        EXPECT_EQ(page.text, c.text);
        EXPECT_TRUE(page.answered) << "an empty page is still an answer";
    }
}

TEST(WebAccessor, NoServer) {
    HTTP类 web;
    const std::string refused = "http://127.0.0.1:" + std::to_string(TestHttpServer::refusedPort()) + "/";
    const HTTP类::Page page = web.fetchPage(refused);
    EXPECT_EQ(page.text, "");
    EXPECT_FALSE(page.answered);
    // No connection handle for an empty server name.
    const HTTP类::Page unnamed = web.fetchPage("");
    EXPECT_EQ(unnamed.text, "");
    EXPECT_FALSE(unnamed.answered);
}

TEST(WebAccessor, ServerThatClosesWithoutAWord) {
    TestHttpServer server([](const SeenRequest&) { return Reply{"", true}; });
    HTTP类 web;
    const HTTP类::Page page = web.fetchPage(server.url("/"));
    EXPECT_EQ(page.text, "");
    EXPECT_FALSE(page.answered);
}

TEST(WebAccessor, CookiesOfTheResponse) {
    std::string extra;
    TestHttpServer server([&](const SeenRequest&) { return TestHttpServer::ok("ok", extra); });
    HTTP类 web;
    // The platform keeps a response's cookies under the request's folder; the
    // accessor stores them again under the bare host, where "/" finds them.
    const std::string deep = server.url("/deep/dir/page.htm");
    const std::string root = "http://127.0.0.1/";

    extra = "Set-Cookie: first=1\r\nSet-Cookie: second=two\r\n";
    EXPECT_EQ(web.fetchPage(deep).text, "ok");
    const std::string stored = cookiesAt(root);
    EXPECT_NE(stored.find("first=1"), std::string::npos) << stored;
    EXPECT_NE(stored.find("second=two"), std::string::npos) << stored;

    // Headers beyond 1024 bytes: the query fails and no cookie is stored.
    extra = "X-Long: " + std::string(1100, 'x') + "\r\nSet-Cookie: third=3\r\n";
    EXPECT_EQ(web.fetchPage(deep).text, "ok");
    EXPECT_EQ(cookiesAt(root).find("third=3"), std::string::npos);
}
