#include "merge/files.h"

#include <algorithm>

#include "base/gbk.h"

namespace merge {

namespace {

// GBK letters with a case: the lower-case range of each pair and how far
// below it its upper case lies, for a double-byte character's (lead, trail).
struct CaseRange {
    unsigned char lead, lowFirst, lowLast, distance;
};
constexpr CaseRange kCaseRanges[] = {
    {0xA3, 0xE1, 0xFA, 0x20},  // full-width Latin ａ-ｚ
    {0xA6, 0xC1, 0xD8, 0x20},  // Greek α-ω
    {0xA7, 0xD1, 0xF1, 0x30},  // Cyrillic а-я
};

std::string folded(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); i += base::gbkCharLength(out, i)) {
        auto& c = out[i];
        if (base::gbkCharLength(out, i) == 2) {
            const auto lead = static_cast<unsigned char>(c);
            auto& trail = out[i + 1];
            const auto t = static_cast<unsigned char>(trail);
            for (const CaseRange& r : kCaseRanges)
                if (lead == r.lead && t >= r.lowFirst && t <= r.lowLast) trail = static_cast<char>(t - r.distance);
        } else if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c == '/') {
            c = '\\';
        }
    }
    return out;
}

}  // namespace

bool samePathText(std::string_view a, std::string_view b) { return a.size() == b.size() && folded(a) == folded(b); }

bool sameFile(const FileFacts& a, const FileFacts& b) {
    if (!a.exists || !b.exists) return false;
    return samePathText(a.fullPath, b.fullPath) || (!a.identity.empty() && a.identity == b.identity);
}

std::string folderOf(std::string_view path) {
    const std::size_t back = base::gbkFindLast(path, '\\'), slash = base::gbkFindLast(path, '/');
    std::size_t at = back == std::string_view::npos ? slash : slash == std::string_view::npos ? back : std::max(back, slash);
    return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at));
}

char separatorOf(std::string_view path) {
    return base::gbkFindLast(path, '\\') == std::string_view::npos && path.find('/') != std::string_view::npos ? '/' : '\\';
}

}  // namespace merge
