#include <gtest/gtest.h>

#include "net/address.h"

namespace {

struct AddressCase {
    const char* address;
    const char* host;          // host of address, port kept
    const char* bareHost;      // host of address without the port
    int port;
    const char* path;
};

const AddressCase kAddresses[] = {
    {"http://www.example.com/index.htm", "www.example.com", "www.example.com", 80, "/index.htm"},
    {"http://www.example.com", "www.example.com", "www.example.com", 80, "/"},
    {"http://www.example.com/", "www.example.com", "www.example.com", 80, "/"},
    // Prefix in any case; the host goes lower case, the path keeps its case.
    {"HTTP://WWW.Example.COM/A/B.htm", "www.example.com", "www.example.com", 80, "/A/B.htm"},
    // A host that also stands in the prefix is still found behind it.
    {"hTtP://h/x", "h", "h", 80, "/x"},
    {"http://tp/x", "tp", "tp", 80, "/x"},
    // An explicit port stays part of the host text.
    {"http://127.0.0.1:8080/soft.ini", "127.0.0.1:8080", "127.0.0.1", 8080, "/soft.ini"},
    {"http://Host:81", "host:81", "host", 81, "/"},
    {"http://host:/p", "host:", "host", 0, "/p"},
    {"http://host:12ab/p", "host:12ab", "host", 12, "/p"},
    {"http://host:x/p", "host:x", "host", 0, "/p"},
    // A query belongs to the path.
    {"http://h/page.asp?id=3&b=/x", "h", "h", 80, "/page.asp?id=3&b=/x"},
    {"http://h?q=1", "h?q=1", "h?q=1", 80, "/"},
    // Without prefix.
    {"www.example.com/a.htm", "www.example.com", "www.example.com", 80, "/a.htm"},
    {"Example.com", "example.com", "example.com", 80, "/"},
    {"example.com:8000/x", "example.com:8000", "example.com", 8000, "/x"},
    // Another scheme is read as an address without prefix.
    {"ftp://host/file", "ftp:", "ftp", 0, "//host/file"},
    {"https://host/a", "https:", "https", 0, "//host/a"},
    {"", "", "", 80, "/"},
    {"http://", "", "", 80, "/"},
    // Only letters of single-byte characters change case: 丄 is 81 41, the A in it stays.
    {"http://\x81\x41Q.cn/P", "\x81\x41q.cn", "\x81\x41q.cn", 80, "/P"},
    // The host is found again in the address regardless of case.
    {"http://ABC/abc/ABC", "abc", "abc", 80, "/abc/ABC"},
};

}  // namespace

TEST(Address, HostPortAndPath) {
    for (const AddressCase& c : kAddresses) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(net::hostOfAddress(c.address), c.host);
        EXPECT_EQ(net::hostOfAddress(c.address, true), c.bareHost);
        EXPECT_EQ(net::portOfAddress(c.address), c.port);
        EXPECT_EQ(net::pathOfAddress(c.address), c.path);
    }
}

TEST(Address, PrefixIsSevenBytesInAnyCase) {
    for (const char* with : {"http://", "HTTP://x", "Http://x/y"}) EXPECT_TRUE(net::hasHttpPrefix(with)) << with;
    for (const char* without : {"", "http:/", "http:x", " http://x", "https://x", "ftp://x"})
        EXPECT_FALSE(net::hasHttpPrefix(without)) << without;
}

TEST(Address, HugePortDoesNotOverflow) {
    EXPECT_GT(net::portOfAddress("http://h:99999999999999999999/"), 0);
}
