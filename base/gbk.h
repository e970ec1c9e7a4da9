// GBK (code page 936) byte-string helpers: a byte 0x81..0xFE starts a
// two-byte character; every other byte is a character of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

inline bool isGbkLead(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x81 && b <= 0xFE;
}

// Length in bytes (1 or 2) of the character starting at s[i]; a lead byte
// at the very end counts as a character of its own.
inline std::size_t gbkCharLength(std::string_view s, std::size_t i) {
    return isGbkLead(s[i]) && i + 1 < s.size() ? 2 : 1;
}

// Number of characters: a double-byte character counts as one.
inline std::size_t gbkCharCount(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += gbkCharLength(s, i)) ++n;
    return n;
}

// Position of the last single-byte character `c`, never a second byte of a
// double-byte character; npos when there is none.
inline std::size_t gbkFindLast(std::string_view s, char c) {
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < s.size(); i += gbkCharLength(s, i))
        if (s[i] == c) found = i;
    return found;
}

// `s` with the ASCII letters of its single-byte characters in upper (or
// lower) case; double-byte characters, whose second byte may look like a
// letter, stay as they are.
inline std::string gbkAsciiCase(std::string_view s, bool upper) {
    std::string out(s);
    const char from = upper ? 'a' : 'A', to = upper ? 'A' : 'a';
    for (std::size_t i = 0; i < out.size(); i += gbkCharLength(out, i))
        if (out[i] >= from && out[i] <= from + 25) out[i] = static_cast<char>(out[i] - from + to);
    return out;
}
inline std::string gbkUpperAscii(std::string_view s) { return gbkAsciiCase(s, true); }
inline std::string gbkLowerAscii(std::string_view s) { return gbkAsciiCase(s, false); }

// Bytes of the blank starting at the character s[i] (an ASCII space, tab,
// CR or LF, or the full-width space A1 A1), 0 when it is none.
inline std::size_t gbkBlankAt(std::string_view s, std::size_t i) {
    const char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return 1;
    return s.compare(i, 2, "\xA1\xA1") == 0 ? 2 : 0;
}

// `s` without its leading and trailing blanks (as gbkBlankAt() tells them),
// walked character by character so that a second byte is never taken for
// the start of a blank.
inline std::string_view gbkTrimBlanks(std::string_view s) {
    // Most texts have no blank at either end: no ASCII blank first or last,
    // and no A1 byte that might belong to a full-width space.
    const auto blankish = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA1'; };
    if (s.empty() || (!blankish(s.front()) && !blankish(s.back()))) return s;
    std::size_t begin = s.size(), end = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t blank = gbkBlankAt(s, i);
        const std::size_t n = blank ? blank : gbkCharLength(s, i);
        if (!blank) {
            if (begin == s.size()) begin = i;
            end = i + n;
        }
        i += n;
    }
    return begin < end ? s.substr(begin, end - begin) : std::string_view();
}

}  // namespace base
