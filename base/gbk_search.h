// Searches on GBK byte strings: a match never starts inside a double-byte
// character, and only ASCII letters compare regardless of case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/gbk.h"

namespace base {

// Position of `needle` at or after `from`, starting on a character
// boundary; npos when there is none.
inline std::size_t findText(std::string_view text, std::string_view needle, std::size_t from = 0) {
    for (std::size_t i = 0; i < text.size(); i += gbkCharLength(text, i))
        if (i >= from && text.substr(i, needle.size()) == needle) return i;
    return needle.empty() && from <= text.size() ? from : std::string_view::npos;
}

// findText() with ASCII letters compared regardless of case.
inline std::size_t findIgnoringCase(std::string_view text, std::string_view needle, std::size_t from = 0) {
    // Lowering keeps every lead byte, so both texts keep their character boundaries.
    return findText(gbkLowerAscii(text), gbkLowerAscii(needle), from);
}
inline bool containsIgnoringCase(std::string_view text, std::string_view needle) {
    return findIgnoringCase(text, needle) != std::string_view::npos;
}

}  // namespace base
