/*
 * Takes pictures of live windows and checks them. A picture comes either from copying the screen
 * area under a window or from having the window paint itself into a memory bitmap, and fromBitmap
 * turns both into a top-down Picture of 0x00RRGGBB pixels. The counting helpers sample a rectangle
 * of such a picture, and savePng and loadAsShown round-trip it through a PNG file with WIC.
 * savedShot chains them: bring the window forward, redraw it, capture it, save it, then read the
 * file back and check it is not blank.
 */
#include "picture.h"

#include <wincodec.h>

#include <algorithm>
#include <unordered_map>

#include <gtest/gtest.h>

#include "base/scoped.h"
#include "support.h"

namespace testing_support {

namespace {

// The first call asks for the length including the terminating null, because the input length is
// -1, and the trailing null is cut off afterwards; "a.png" gives n = 6 and a result of 5
// characters. When conversion fails, n is 0 and the result is empty.
std::wstring wide(const std::string& s) {
    const int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, w.data(), n);
    w.resize(w.size() - 1);
    return w;
}

// Returns an empty pointer when CoCreateInstance fails, for example when COM is not initialized on
// the calling thread; callers test it with !factory.
base::ComPtr<IWICImagingFactory> imagingFactory() {
    base::ComPtr<IWICImagingFactory> f;
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, f.outVoid());
    return f;
}

// The bitmap's pixels; it must not be selected into a DC.
Picture fromBitmap(HDC dc, HBITMAP bitmap, int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = p.width;
    // A negative height asks for top-down rows, so row 0 is the top row, as Picture::at expects.
    bi.bmiHeader.biHeight = -p.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    p.pixels.resize(static_cast<std::size_t>(p.width * p.height));
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(p.height), p.pixels.data(), &bi, DIB_RGB_COLORS);
    // The fourth byte is whatever the driver left there, not transparency.
    for (DWORD& px : p.pixels) px &= 0x00FFFFFF;
    return p;
}

// Counts the pixels `which` accepts; parts of `part` outside the picture count as none.
template <class Which>
int countPixels(const Picture& picture, const RECT& part, int step, Which which) {
    // The sampling grid starts at the rectangle's corner, not the picture's: with part.top 0,
    // bottom 10 and step 2, rows 0, 2, 4, 6 and 8 are tested. Each row and column outside the
    // picture is skipped on its own, so a part that is partly off the picture still counts its
    // inside samples.
    int n = 0;
    for (LONG y = part.top; y < part.bottom; y += step) {
        if (y < 0 || y >= picture.height) continue;
        for (LONG x = part.left; x < part.right; x += step)
            if (x >= 0 && x < picture.width && which(picture.at(x, y))) ++n;
    }
    return n;
}

}  // namespace

Picture captureScreen(HWND window) {
    RECT rc;
    // The outer rectangle in screen coordinates, frame included, is also the BitBlt source origin
    // below.
    GetWindowRect(window, &rc);
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    base::ScopedWindowDC screen(nullptr);
    base::ScopedDC mem(CreateCompatibleDC(screen.get()));
    base::ScopedBitmap bmp(CreateCompatibleBitmap(screen.get(), width, height));
    {
        base::SelectObjectScope keep(mem.get(), bmp.get());
        // This copies whatever the screen shows there, including any window overlapping it, which
        // is why savedShot brings the window to the front first.
        BitBlt(mem.get(), 0, 0, width, height, screen.get(), rc.left, rc.top, SRCCOPY);
    }
    return fromBitmap(mem.get(), bmp.get(), width, height);
}

Picture paintedBy(HWND window, UINT message) {
    RECT client;
    // The client rectangle always starts at 0,0, so right and bottom are the width and height.
    GetClientRect(window, &client);
    base::ScopedWindowDC screen(nullptr);
    base::ScopedDC mem(CreateCompatibleDC(screen.get()));
    base::ScopedBitmap bmp(CreateCompatibleBitmap(screen.get(), client.right, client.bottom));
    {
        base::SelectObjectScope keep(mem.get(), bmp.get());
        // Only WM_PRINTCLIENT gets PRF_CLIENT as its flags; any other message, such as
        // WM_ERASEBKGND, gets 0.
        SendMessageA(window, message, reinterpret_cast<WPARAM>(mem.get()), message == WM_PRINTCLIENT ? PRF_CLIENT : 0);
    }
    return fromBitmap(mem.get(), bmp.get(), client.right, client.bottom);
}

int darkPixels(const Picture& picture, const RECT& part, int below, int step) {
    return countPixels(picture, part, step, [below](COLORREF c) {
        // Strictly below on every channel: with below 100, RGB(99,99,99) counts but RGB(100,0,0)
        // does not.
        return GetRValue(c) < below && GetGValue(c) < below && GetBValue(c) < below;
    });
}

int pixelsOf(const Picture& picture, const RECT& part, COLORREF colour, int step) {
    // An exact match; at() builds its COLORREF with RGB, so it compares cleanly with a colour made
    // by RGB().
    return countPixels(picture, part, step, [colour](COLORREF c) { return c == colour; });
}

bool savePng(const Picture& picture, const std::string& path) {
    auto factory = imagingFactory();
    if (!factory) return false;
    base::ComPtr<IWICStream> stream;
    base::ComPtr<IWICBitmapEncoder> encoder;
    base::ComPtr<IWICBitmapFrameEncode> frame;
    base::ComPtr<IPropertyBag2> options;
    // Each step uses what the one before created, and the short-circuit stops at the first
    // failure.
    if (FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromFilename(wide(path).c_str(), GENERIC_WRITE)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.out(), options.out())) || FAILED(frame->Initialize(options.get())) ||
        FAILED(frame->SetSize(static_cast<UINT>(picture.width), static_cast<UINT>(picture.height))))
        return false;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    // The encoder may replace the requested format with one it supports; anything but 24bpp BGR is
    // refused, because the bytes below are laid out only for that.
    if (FAILED(frame->SetPixelFormat(&format)) || format != GUID_WICPixelFormat24bppBGR) return false;
    // The rows are packed with no padding: a width of 5 gives 15 bytes per row, and WritePixels is
    // told this stride.
    const UINT stride = static_cast<UINT>(picture.width) * 3;
    std::vector<BYTE> bgr(static_cast<std::size_t>(stride) * static_cast<std::size_t>(picture.height));
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const DWORD p = picture.pixels[i];
        // The low byte of 0x00RRGGBB is blue, so each pixel becomes the bytes B, G, R.
        bgr[i * 3] = static_cast<BYTE>(p & 0xFF);
        bgr[i * 3 + 1] = static_cast<BYTE>((p >> 8) & 0xFF);
        bgr[i * 3 + 2] = static_cast<BYTE>((p >> 16) & 0xFF);
    }
    // The frame is committed before the encoder, and the encoder commit finishes the file.
    return SUCCEEDED(frame->WritePixels(static_cast<UINT>(picture.height), stride, static_cast<UINT>(bgr.size()),
                                        bgr.data())) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

Picture loadAsShown(const std::string& path) {
    Picture p;
    auto factory = imagingFactory();
    // Any failure returns a picture of width 0, height 0 and no pixels.
    if (!factory) return p;
    base::ComPtr<IWICBitmapDecoder> decoder;
    base::ComPtr<IWICBitmapFrameDecode> frame;
    base::ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateDecoderFromFilename(wide(path).c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, decoder.out())) ||
        FAILED(decoder->GetFrame(0, frame.out())) || FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return p;
    UINT w = 0, h = 0;
    if (FAILED(converter->GetSize(&w, &h))) return p;
    std::vector<DWORD> premultiplied(static_cast<std::size_t>(w) * h);
    // The stride is w * 4 bytes and the buffer holds exactly w * h pixels, each read as
    // 0xAARRGGBB.
    if (FAILED(converter->CopyPixels(nullptr, w * 4, static_cast<UINT>(premultiplied.size() * 4),
                                     reinterpret_cast<BYTE*>(premultiplied.data()))))
        return p;
    // Over white: each channel plus the white that shows through.
    p.width = static_cast<int>(w);
    p.height = static_cast<int>(h);
    p.pixels.resize(premultiplied.size());
    for (std::size_t i = 0; i < premultiplied.size(); ++i) {
        const DWORD px = premultiplied[i];
        // For alpha 128 and a premultiplied red of 50, through is 127 and red becomes 177. An
        // opaque pixel keeps its colours, and a fully transparent one becomes white.
        const DWORD through = 255 - (px >> 24);
        DWORD out = 0;
        // The shifts stop before 24, so alpha is dropped and the result is 0x00RRGGBB; the min
        // caps sums above 255.
        for (int shift = 0; shift < 24; shift += 8)
            out |= std::min<DWORD>(255, ((px >> shift) & 0xFF) + through) << shift;
        p.pixels[i] = out;
    }
    return p;
}

bool looksBlank(const Picture& picture) {
    if (picture.pixels.empty()) return true;
    std::unordered_map<DWORD, std::size_t> counts;
    for (DWORD px : picture.pixels) ++counts[px];
    std::size_t most = 0;
    for (const auto& c : counts) most = std::max(most, c.second);
    // For 100 x 100 pixels the limit is 9500, so a picture is blank if one colour covers more than
    // 9500 pixels or it has fewer than 16 distinct colours.
    return counts.size() < 16 || most > picture.pixels.size() * 95 / 100;
}

RECT placeInWindow(HWND window, HWND control) {
    RECT w, r;
    GetWindowRect(window, &w);
    GetWindowRect(control, &r);
    // Both rectangles are in screen coordinates. With the window at (100,50) and the control at
    // (120,90), the result starts at (20,40), the control's place in captureScreen's picture.
    OffsetRect(&r, -w.left, -w.top);
    return r;
}

Picture savedShot(HWND window, const std::string& png) {
    SetForegroundWindow(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pump(300);
    // These are EXPECTs rather than ASSERTs, so the picture is still returned when saving or the
    // blank check fails. Reading the file back also catches a PNG that saves but decodes to
    // nothing.
    const Picture picture = captureScreen(window);
    EXPECT_TRUE(savePng(picture, png)) << png;
    EXPECT_FALSE(looksBlank(loadAsShown(png))) << png;
    return picture;
}

}  // namespace testing_support
