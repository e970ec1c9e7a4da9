// Searches on GBK byte strings, as the network code needs them: a match
// never starts inside a double-byte character, and only ASCII letters
// compare regardless of case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace net {

// Position of `needle` at or after `from`, starting on a character
// boundary; npos when there is none.
std::size_t findText(std::string_view text, std::string_view needle, std::size_t from = 0);

// findText() with ASCII letters compared regardless of case.
std::size_t findIgnoringCase(std::string_view text, std::string_view needle, std::size_t from = 0);
inline bool containsIgnoringCase(std::string_view text, std::string_view needle) {
    return findIgnoringCase(text, needle) != std::string_view::npos;
}

}  // namespace net
