#include "merge/keys.h"

#include "base/gbk.h"

namespace merge {

namespace {

constexpr std::string_view kFullWidthBlank = "\xA1\xA1";

// Bytes of the blank starting at s[i] (0 when none does).
std::size_t blankAt(std::string_view s, std::size_t i) {
    const char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return 1;
    return s.substr(i, 2) == kFullWidthBlank ? 2 : 0;
}

}  // namespace

Cells cellsOf(const records::UnitTexts& unit) {
    Cells cells;
    for (std::size_t k = 0; k < cells.size(); ++k) cells[k] = unit[k];
    return cells;
}

records::UnitTexts textsOf(const Cells& cells) {
    records::UnitTexts unit;
    for (std::size_t k = 0; k < cells.size(); ++k) unit[k] = std::string(cells[k]);
    return unit;
}

int keyField(KeyKind kind) {
    switch (kind) {
    case KeyKind::Registration: return 1;  // 社会保险登记证编码
    case KeyKind::Organisation: return 2;  // 组织机构代码
    case KeyKind::Name: return 3;          // 单位名称
    case KeyKind::None: break;
    }
    return 0;
}

std::string_view trimBlanks(std::string_view s) {
    // Walked character by character from the start, so that a second byte
    // is never taken for the start of a blank.
    std::size_t begin = s.size(), end = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t blank = blankAt(s, i);
        const std::size_t n = blank ? blank : base::gbkCharLength(s, i);
        if (!blank) {
            if (begin == s.size()) begin = i;
            end = i + n;
        }
        i += n;
    }
    return begin < end ? s.substr(begin, end - begin) : std::string_view();
}

Key unitKey(const Cells& unit) {
    for (KeyKind kind : {KeyKind::Registration, KeyKind::Organisation, KeyKind::Name}) {
        const std::string_view text = trimBlanks(unit[static_cast<std::size_t>(keyField(kind) - 1)]);
        if (!text.empty()) return Key{kind, text};
    }
    return Key{};
}

}  // namespace merge
