#include "net/page_charset.h"

#include "base/gbk.h"

namespace net {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view charsetOf(std::string_view contentType) {
    // Parameters follow the media type, each after a ";".
    for (std::size_t semicolon = contentType.find(';'); semicolon != std::string_view::npos;
         semicolon = contentType.find(';', semicolon + 1)) {
        std::string_view p = contentType.substr(semicolon + 1);
        while (!p.empty() && blank(p.front())) p.remove_prefix(1);
        if (base::gbkLowerAscii(p.substr(0, 7)) != "charset") continue;
        p.remove_prefix(7);
        while (!p.empty() && blank(p.front())) p.remove_prefix(1);
        if (p.empty() || p.front() != '=') continue;
        p.remove_prefix(1);
        while (!p.empty() && blank(p.front())) p.remove_prefix(1);
        if (!p.empty() && p.front() == '"') {
            p.remove_prefix(1);
            return p.substr(0, p.find('"'));
        }
        std::size_t end = 0;
        while (end < p.size() && p[end] != ';' && !blank(p[end])) ++end;
        return p.substr(0, end);
    }
    return {};
}

bool declaresUtf8(std::string_view contentType, std::string_view body) {
    if (body.substr(0, kUtf8Bom.size()) == kUtf8Bom) return true;
    const std::string charset = base::gbkLowerAscii(charsetOf(contentType));
    return charset == "utf-8" || charset == "utf8";
}

std::string_view withoutUtf8Bom(std::string_view body) {
    return body.substr(0, kUtf8Bom.size()) == kUtf8Bom ? body.substr(kUtf8Bom.size()) : body;
}

}  // namespace net
