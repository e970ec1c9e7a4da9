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
const std::string kFailure(255, '\0');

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
    bool answered = false;
    EXPECT_EQ(web.fetchPageText(address, &answered), "公告内容");
    EXPECT_TRUE(answered);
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
    for (const auto& c : cases) EXPECT_EQ(web.fetchPageText(c.address), "x") << c.address;
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].target, cases[i].target) << cases[i].address;
        EXPECT_EQ(seen[i].header("Referer"), cases[i].address);
    }
}

TEST(WebAccessor, PostWithAndWithoutBody) {
    TestHttpServer server([](const SeenRequest& r) { return TestHttpServer::ok("got " + r.body); });
    HTTP类 web;
    HTTP类::Request post;
    post.method = "POST";
    post.headers = "X-Mine: 1\r\n";
    post.body = "a=1&b=二";
    EXPECT_EQ(web.sendRequest(server.url("/form"), post), "got a=1&b=二");
    post.body.clear();
    EXPECT_EQ(web.sendRequest(server.url("/form"), post), "got ");
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, "a=1&b=二");
    const std::vector<std::string> withBody = {"X-Mine: 1", kAcceptLine, "Referer: " + server.url("/form"),
                                               "Accept-Language: zh-cn",
                                               "Content-Type: application/x-www-form-urlencoded"};
    EXPECT_EQ(ownLines(seen[0]), withBody);
    EXPECT_EQ(seen[0].header("Content-Length"), "8");
    EXPECT_EQ(seen[0].count("Content-Length"), 1);
    EXPECT_EQ(seen[1].method, "POST");
    // No lines of ours; the platform states the empty length itself.
    EXPECT_EQ(seen[1].count("Content-Type"), 0);
    EXPECT_LE(seen[1].count("Content-Length"), 1);
}

TEST(WebAccessor, OtherMethodsFailWithoutSending) {
    TestHttpServer server([](const SeenRequest&) { return TestHttpServer::ok("x"); });
    HTTP类 web;
    for (const char* method : {"post", "Get", "PUT"}) {
        HTTP类::Request r;
        r.method = method;
        EXPECT_EQ(web.sendRequest(server.url("/"), r), kFailure) << method;
    }
    HTTP类::Request get;
    get.method = "GET";
    EXPECT_EQ(web.sendRequest(server.url("/"), get), "x");
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(WebAccessor, BodiesAsBytesAndAsText) {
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
        EXPECT_EQ(web.sendRequest(server.url("/")), c.body);
        bool answered = false;
        EXPECT_EQ(web.fetchPageText(server.url("/"), &answered), c.text);
        EXPECT_TRUE(answered) << "an empty page is still an answer";
    }
}

TEST(WebAccessor, NoServer) {
    HTTP类 web;
    const std::string refused = "http://127.0.0.1:" + std::to_string(TestHttpServer::refusedPort()) + "/";
    bool answered = true;
    EXPECT_EQ(web.fetchPageText(refused, &answered), "");
    EXPECT_FALSE(answered);
    // The platform connects when the request is sent: a refusal is a failed
    // send, which returns whatever arrived, that is nothing.
    EXPECT_EQ(web.sendRequest(refused), "");
    // No connection handle for an empty server name: the failure result.
    EXPECT_EQ(web.sendRequest(""), kFailure);
    EXPECT_EQ(web.fetchPageText("", &answered), "");
    EXPECT_FALSE(answered);
}

TEST(WebAccessor, ServerThatClosesWithoutAWord) {
    TestHttpServer server([](const SeenRequest&) { return Reply{"", true}; });
    HTTP类 web;
    bool answered = true;
    EXPECT_EQ(web.fetchPageText(server.url("/"), &answered), "");
    EXPECT_FALSE(answered);
}

TEST(WebAccessor, ResponseHeadersAndCookies) {
    std::string extra;
    TestHttpServer server([&](const SeenRequest&) { return TestHttpServer::ok("ok", extra); });
    HTTP类 web;
    // The platform keeps a response's cookies under the request's folder; the
    // accessor stores them again under the bare host, where "/" finds them.
    const std::string deep = server.url("/deep/dir/page.htm");
    const std::string root = "http://127.0.0.1/";

    extra = "Set-Cookie: first=1\r\nSet-Cookie: second=two\r\n";
    std::string headers;
    HTTP类::Request r;
    r.responseHeaders = &headers;
    EXPECT_EQ(web.sendRequest(deep, r), "ok");
    EXPECT_EQ(headers.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << headers;
    EXPECT_NE(headers.find("Set-Cookie: second=two\r\n"), std::string::npos);
    const std::string stored = cookiesAt(root);
    EXPECT_NE(stored.find("first=1"), std::string::npos) << stored;
    EXPECT_NE(stored.find("second=two"), std::string::npos) << stored;

    // Headers beyond 1024 bytes: the query fails, 1024 spaces come back, no cookie is stored.
    extra = "X-Long: " + std::string(1100, 'x') + "\r\nSet-Cookie: third=3\r\n";
    EXPECT_EQ(web.sendRequest(deep, r), "ok");
    EXPECT_EQ(headers, std::string(1024, ' '));
    EXPECT_EQ(cookiesAt(root).find("third=3"), std::string::npos);
}

TEST(WebAccessor, ThroughAProxy) {
    TestHttpServer proxy([](const SeenRequest&) { return TestHttpServer::ok("via proxy"); });
    HTTP类 web;
    HTTP类::Request r;
    r.proxy = "127.0.0.1:" + std::to_string(proxy.port());
    EXPECT_EQ(web.sendRequest("http://www.example.invalid/p.htm", r), "via proxy");
    const auto seen = proxy.requests();
    ASSERT_EQ(seen.size(), 1u);
    // The platform writes the whole address, with or without the default port.
    EXPECT_EQ(seen[0].target.rfind("http://www.example.invalid", 0), 0u) << seen[0].target;
    EXPECT_EQ(seen[0].target.substr(seen[0].target.size() - 6), "/p.htm");
}
