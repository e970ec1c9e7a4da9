#include "ui/common/text_lines.h"

#include <algorithm>

#include "base/gbk.h"

namespace ui {

std::vector<std::string_view> breakLines(std::string_view text, int width,
                                         const std::function<int(std::string_view)>& measure) {
    std::vector<std::string_view> lines;
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
            continue;
        }
        const std::size_t n = base::gbkCharLength(text, i);
        if (i > start && measure(text.substr(start, i + n - start)) > width) {
            lines.push_back(text.substr(start, i - start));
            start = i;
        }
        i += n;
    }
    if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
    return lines;
}

int lineStep(int lines, int height, int lineHeight, int characterHeight) {
    if (lines <= 1 || lines * lineHeight <= height) return lineHeight;
    return std::max(characterHeight, std::min(lineHeight, height / lines));
}

std::string shortened(std::string_view text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t n = 0; n < characters && end < text.size(); ++n) end += base::gbkCharLength(text, end);
    if (end >= text.size()) return std::string(text);
    return std::string(text.substr(0, end)) + "…";
}

}  // namespace ui
