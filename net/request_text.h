// The texts of a web request and its answer that need no platform: the
// header block sent, the cookies read back from the raw response headers,
// and the page text made from the body.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace net {

inline constexpr char kAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

// The header lines every request sends: Accept, Referer (the address as
// given), Accept-Language.
std::string requestHeaderBlock(std::string_view address);

struct Cookie {
    std::string name;
    std::string value;  // attributes such as expiry and path included
    bool operator==(const Cookie& o) const { return name == o.name && value == o.value; }
};

// The cookie of every "Set-Cookie: " line of the raw response headers.
std::vector<Cookie> cookiesOfHeaders(std::string_view headers);

// A body as page text: the bytes before the first zero byte.
std::string textUpToZero(std::string_view body);

}  // namespace net
