#include "net/text.h"

#include "base/gbk.h"

namespace net {

std::size_t findText(std::string_view text, std::string_view needle, std::size_t from) {
    for (std::size_t i = 0; i < text.size(); i += base::gbkCharLength(text, i))
        if (i >= from && text.substr(i, needle.size()) == needle) return i;
    return needle.empty() && from <= text.size() ? from : std::string_view::npos;
}

std::size_t findIgnoringCase(std::string_view text, std::string_view needle, std::size_t from) {
    // Lowering keeps every lead byte, so both texts keep their character boundaries.
    return findText(base::gbkLowerAscii(text), base::gbkLowerAscii(needle), from);
}

}  // namespace net
