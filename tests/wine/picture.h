// Pictures of real windows: what the screen shows of a window, saved as a
// PNG file to be looked at, and a saved file read back as a viewer shows it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

// Pixels top-down, 0x00RRGGBB.
struct Picture {
    int width = 0, height = 0;
    std::vector<DWORD> pixels;
    COLORREF at(int x, int y) const {
        const DWORD p = pixels[static_cast<std::size_t>(y * width + x)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
};

// What the screen shows of the window's outer rectangle.
Picture captureScreen(HWND window);
// Where `control` lies in that picture: its place in the window's outer rectangle.
RECT placeInWindow(HWND window, HWND control);

// The window's client area as it paints itself into a memory bitmap when
// sent `message` with the bitmap's DC: WM_PRINTCLIENT (asked for its client
// area) or WM_ERASEBKGND (its background alone).
Picture paintedBy(HWND window, UINT message);

// Pixels in a part of the picture whose red, green and blue are all below
// `below` (text and rules), looking at every `step`th row and column.
int darkPixels(const Picture& picture, const RECT& part, int below, int step = 1);
// Pixels of exactly `colour` in a part of the picture, counted the same way.
int pixelsOf(const Picture& picture, const RECT& part, COLORREF colour, int step = 1);

// Saves the picture as a PNG file without transparency; false on failure.
bool savePng(const Picture& picture, const std::string& path);

// The picture in the file as an image viewer shows it: laid over a white
// page, its transparency (if any) honoured. Empty when it cannot be read.
Picture loadAsShown(const std::string& path);

// Whether the picture shows next to nothing: one colour covers nearly all
// of it, or it has hardly any colours.
bool looksBlank(const Picture& picture);

// The window brought to the front and drawn afresh, as the screen shows it,
// saved as the PNG file `png` (a test failure when it cannot be, or when
// the file read back looks blank).
Picture savedShot(HWND window, const std::string& png);

}  // namespace testing_support
