#include "net/address.h"

#include <climits>

#include "base/gbk.h"
#include "base/gbk_search.h"

namespace net {

namespace {
constexpr std::string_view kPrefix = "http://";
}

bool hasHttpPrefix(std::string_view address) {
    return address.size() >= kPrefix.size() && base::gbkLowerAscii(address.substr(0, kPrefix.size())) == kPrefix;
}

std::string hostText(std::string_view address) {
    const std::size_t start = hasHttpPrefix(address) ? kPrefix.size() : 0;
    const std::size_t slash = base::findText(address, "/", start);
    return std::string(address.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
}

std::string hostOfAddress(std::string_view address, bool withoutPort) {
    std::string host = hostText(address);
    if (withoutPort) {
        const std::size_t colon = base::findText(host, ":");
        if (colon != std::string::npos) host.resize(colon);
    }
    return base::gbkLowerAscii(host);
}

int portOfAddress(std::string_view address) {
    const std::string host = hostText(address);
    const std::size_t colon = base::findText(host, ":");
    if (colon == std::string::npos) return kDefaultHttpPort;
    // Read as a decimal number: leading digits only, no digits reads as 0.
    long long port = 0;
    for (std::size_t i = colon + 1; i < host.size() && host[i] >= '0' && host[i] <= '9'; ++i) {
        port = port * 10 + (host[i] - '0');
        if (port > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(port);
}

std::string pathOfAddress(std::string_view address) {
    // The host is looked for behind the prefix: a short host such as "h" or
    // "tp" would otherwise be found inside "http://" itself.
    const std::size_t from = hasHttpPrefix(address) ? kPrefix.size() : 0;
    const std::size_t hostAt = base::findIgnoringCase(address, hostOfAddress(address), from);
    const std::size_t slash =
        hostAt == std::string_view::npos ? std::string_view::npos : base::findText(address, "/", hostAt);
    return slash == std::string_view::npos ? std::string("/") : std::string(address.substr(slash));
}

}  // namespace net
