// A window's pixels as drawn on the screen (a real display: Xvfb), to
// look at in a test and to keep as a picture.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

struct Capture {
    int width = 0, height = 0;
    std::vector<DWORD> pixels;  // top-down, 0x00RRGGBB
    COLORREF at(int x, int y) const {
        const DWORD p = pixels[static_cast<std::size_t>(y * width + x)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
};

// The window's outer rectangle as the screen shows it.
Capture capture(HWND window);
void saveBmp(const Capture& c, const std::string& path);

}  // namespace testing_support
