#include "ui/forms/label_font_win.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "base/gbk.h"
#include "base/scoped.h"
#include "ui/common/controls.h"

namespace forms {

namespace {

// The blank right of the last character's ink (its right bearing): a
// full-width colon's dot sits at the left of a wide cell.
int blankAfterLastCharacter(HDC dc, std::string_view text) {
    if (text.empty()) return 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size(); i += base::gbkCharLength(text, i)) last = i;
    UINT code = static_cast<unsigned char>(text[last]);
    if (last + 1 < text.size()) code = (code << 8) | static_cast<unsigned char>(text[last + 1]);
    ABC abc{};
    if (!GetCharABCWidthsA(dc, code, code, &abc)) return 0;
    return std::max(0, static_cast<int>(abc.abcC));
}

TEXTMETRICA metrics(HDC dc, int height) {
    base::SelectObjectScope keep(dc, ui::boldFont(height));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return tm;
}

}  // namespace

LabelFont systemLabelFont() {
    auto dc = std::make_shared<base::ScopedDC>(CreateCompatibleDC(nullptr));
    LabelFont f;
    f.width = [dc](std::string_view text, int height) {
        base::SelectObjectScope keep(dc->get(), ui::boldFont(height));
        SIZE size{};
        GetTextExtentPoint32A(dc->get(), text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx) - blankAfterLastCharacter(dc->get(), text);
    };
    f.lineHeight = [dc](int height) { return static_cast<int>(metrics(dc->get(), height).tmHeight); };
    f.characterHeight = [dc](int height) {
        const TEXTMETRICA tm = metrics(dc->get(), height);
        return static_cast<int>(tm.tmHeight - tm.tmInternalLeading);
    };
    return f;
}

}  // namespace forms
