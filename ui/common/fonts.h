// The program's type: the interface font, bold label fonts, and the width a
// text takes in a font.
#pragma once

#include <windows.h>

#include <string_view>

namespace ui {

// The program's interface font: 12-pixel GB2312 type in the system's default face.
HFONT uiFont();
// A bold font of `height` pixels for labels.
HFONT boldFont(int height);

// The width of `text` in the font selected into `dc`, up to the ink of its
// last character: a full-width colon's dot sits at the left of a wide cell,
// and the blank after it may stand outside a label's box.
int inkWidth(HDC dc, std::string_view text);

}  // namespace ui
