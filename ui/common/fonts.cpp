#include "ui/common/fonts.h"

#include <algorithm>
#include <map>

#include "base/gbk.h"
#include "base/scoped.h"

namespace ui {

HFONT uiFont() {
    static base::ScopedFont font(CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                       DEFAULT_PITCH | FF_DONTCARE, "宋体"));
    return font.get();
}

HFONT boldFont(int height) {
    static std::map<int, base::ScopedFont> fonts;
    auto& f = fonts[height];
    if (!f)
        f.reset(CreateFontA(-height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体"));
    return f.get();
}

int inkWidth(HDC dc, std::string_view text) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    if (text.empty()) return 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size(); i += base::gbkCharLength(text, i)) last = i;
    UINT code = static_cast<unsigned char>(text[last]);
    if (last + 1 < text.size()) code = (code << 8) | static_cast<unsigned char>(text[last + 1]);
    ABC abc{};
    if (!GetCharABCWidthsA(dc, code, code, &abc)) return static_cast<int>(size.cx);
    return static_cast<int>(size.cx) - std::max(0, static_cast<int>(abc.abcC));
}

}  // namespace ui
