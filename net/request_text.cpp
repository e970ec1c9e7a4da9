#include "net/request_text.h"

#include "base/gbk_search.h"

namespace net {

namespace {

constexpr std::string_view kSetCookie = "Set-Cookie: ";

constexpr std::string_view kAccept =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";
constexpr std::string_view kLanguage = "Accept-Language: zh-cn\r\n";

}  // namespace

std::string requestHeaderBlock(std::string_view address) {
    std::string block(kAccept);
    block += "Referer: ";
    block += address;
    block += "\r\n";
    block += kLanguage;
    return block;
}

std::vector<Cookie> cookiesOfHeaders(std::string_view headers) {
    std::vector<Cookie> cookies;
    if (!base::containsIgnoringCase(headers, kSetCookie)) return cookies;
    for (std::size_t start = 0; start < headers.size();) {
        std::size_t end = headers.find("\r\n", start);
        if (end == std::string_view::npos) end = headers.size();
        const std::string_view line = headers.substr(start, end - start);
        start = end + 2;
        if (!base::containsIgnoringCase(line, kSetCookie)) continue;
        const std::string_view rest = line.substr(kSetCookie.size());
        const std::size_t eq = rest.find('=');
        if (eq == std::string_view::npos) continue;  // no name to store it under
        cookies.push_back({std::string(rest.substr(0, eq)), std::string(rest.substr(eq + 1))});
    }
    return cookies;
}

std::string textUpToZero(std::string_view body) { return std::string(body.substr(0, body.find('\0'))); }

}  // namespace net
