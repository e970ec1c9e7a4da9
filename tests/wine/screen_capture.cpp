/*
 * Takes a window's outer rectangle from the screen into a Capture, and writes a Capture to a
 * 32-bit BMP file. capture copies the screen area into a memory bitmap, then reads that bitmap
 * back as top-down pixels. saveBmp writes the file header, then the info header, then those pixels
 * as they are.
 */
#include "screen_capture.h"

#include <cstdio>

namespace testing_support {

Capture capture(HWND window) {
    RECT rc;
    GetWindowRect(window, &rc);
    Capture c;
    c.width = rc.right - rc.left;
    c.height = rc.bottom - rc.top;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, c.width, c.height);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, c.width, c.height, screen, rc.left, rc.top, SRCCOPY);
    // Selects the old object back, so the bitmap is no longer in the memory context when GetDIBits
    // reads it.
    SelectObject(mem, old);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = c.width;
    // A negative height asks for top-down rows, so pixels[0] is the top-left pixel, as Capture::at
    // expects.
    bi.bmiHeader.biHeight = -c.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    c.pixels.resize(static_cast<std::size_t>(c.width * c.height));
    GetDIBits(mem, bmp, 0, static_cast<UINT>(c.height), c.pixels.data(), &bi, DIB_RGB_COLORS);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return c;
}

void saveBmp(const Capture& c, const std::string& path) {
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = c.width;
    info.biHeight = -c.height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    const DWORD bytes = static_cast<DWORD>(c.pixels.size() * sizeof(DWORD));
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + bytes;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(&file, sizeof file, 1, f);
        std::fwrite(&info, sizeof info, 1, f);
        std::fwrite(c.pixels.data(), 1, bytes, f);
        std::fclose(f);
    }
}

}  // namespace testing_support
