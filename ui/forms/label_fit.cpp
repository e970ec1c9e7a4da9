#include "ui/forms/label_fit.h"

#include <algorithm>

#include "ui/common/text_lines.h"

namespace forms {

Box labelBox(const FieldRow& row) {
    Box b = row.labelAt;
    const Box& c = row.controlAt;
    const bool sideBySide = b.y < c.y + c.height && c.y < b.y + b.height;
    if (sideBySide && b.x < c.x) b.width = std::min(b.width, c.x - kLabelGap - b.x);
    return b;
}

bool labelFits(const FieldRow& row, const Box& box, int height, const LabelFont& font) {
    if (!row.wraps) return font.width(row.label, height) <= box.width && font.characterHeight(height) <= box.height;
    const auto lines =
        ui::breakLines(row.label, box.width, [&](std::string_view s) { return font.width(s, height); });
    for (std::string_view line : lines)
        if (font.width(line, height) > box.width) return false;  // one character wider than the box
    const int n = static_cast<int>(lines.size());
    const int characters = font.characterHeight(height);
    const int step = ui::lineStep(n, box.height, font.lineHeight(height), characters);
    return (n - 1) * step + characters <= box.height;
}

LabelFit fitLabel(const FieldRow& row, const LabelFont& font) {
    const Box box = labelBox(row);
    int height = kLabelHeight;
    while (height > kSmallestLabelHeight && !labelFits(row, box, height, font)) --height;
    return {box, height};
}

}  // namespace forms
