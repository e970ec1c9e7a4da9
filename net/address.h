// Host, port and path of a web address such as "http://host:port/path?query".
// Plain byte-string logic on GBK texts: searches never match inside a
// double-byte character, and only ASCII letters change case.
#pragma once

#include <string>
#include <string_view>

namespace net {

inline constexpr int kDefaultHttpPort = 80;

// Whether the address starts with "http://" in any letter case.
bool hasHttpPrefix(std::string_view address);

// The host as written in the address, a port after ":" included.
std::string hostText(std::string_view address);

// The host text in lower case; cut before the first ":" when `withoutPort` is set.
std::string hostOfAddress(std::string_view address, bool withoutPort = false);

// The number after the host's first ":", or 80 when the host names no port.
int portOfAddress(std::string_view address);

// Everything from the first "/" after the host (query included), or "/".
std::string pathOfAddress(std::string_view address);

}  // namespace net
