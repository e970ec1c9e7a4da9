#include "ui/forms/label_font_win.h"

#include <windows.h>

#include <memory>

#include "base/scoped.h"
#include "ui/common/fonts.h"

namespace forms {

namespace {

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
        return ui::inkWidth(dc->get(), text);
    };
    f.lineHeight = [dc](int height) { return static_cast<int>(metrics(dc->get(), height).tmHeight); };
    f.characterHeight = [dc](int height) {
        const TEXTMETRICA tm = metrics(dc->get(), height);
        return static_cast<int>(tm.tmHeight - tm.tmInternalLeading);
    };
    return f;
}

}  // namespace forms
