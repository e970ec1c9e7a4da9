#include "ui/print/printer_win.h"

#include <winspool.h>

#include <map>
#include <vector>

namespace printing {

namespace {

const char kFace[] = "宋体";
constexpr COLORREF kShade = RGB(232, 232, 232);

COLORREF colourRef(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

}  // namespace

std::string choosePrinter() {
    DWORD size = 0;
    GetDefaultPrinterA(nullptr, &size);
    if (size > 0) {
        std::string name(size, '\0');
        if (GetDefaultPrinterA(name.data(), &size)) {
            name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
            if (!name.empty()) return name;
        }
    }
    DWORD needed = 0, count = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed == 0) return {};
    std::vector<BYTE> buffer(needed);
    if (!EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, buffer.data(), needed, &needed,
                       &count) ||
        count == 0)
        return {};
    const auto* info = reinterpret_cast<const PRINTER_INFO_4A*>(buffer.data());
    return info[0].pPrinterName ? info[0].pPrinterName : "";
}

base::ScopedDC printerDc(const std::string& printer) {
    return base::ScopedDC(CreateDCA("WINSPOOL", printer.c_str(), nullptr, nullptr));
}

SheetFonts::SheetFonts(int dpiY) {
    for (int i = 0; i < kFaceCount; ++i) {
        const FaceSpec& spec = faceSpec(static_cast<Face>(i));
        fonts_[static_cast<std::size_t>(i)].reset(CreateFontA(
            -MulDiv(spec.tenthsOfPoint, dpiY, 720), 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
            GB2312_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, kFace));
    }
}

Device measuredDevice(HDC dc, const SheetFonts& fonts) {
    Device d;
    d.dpiX = GetDeviceCaps(dc, LOGPIXELSX);
    d.dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    const int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
    const int offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX), offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    d.pageWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
    d.pageHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
    if (d.pageWidth <= 0 || d.pageHeight <= 0) {  // not a printer: all of it prints
        d.pageWidth = width;
        d.pageHeight = height;
    }
    d.printable = {offsetX, offsetY, offsetX + width, offsetY + height};
    d.textWidth = [dc, &fonts](Face face, std::string_view text) {
        base::SelectObjectScope keep(dc, fonts.get(face));
        SIZE size{};
        GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    d.lineHeight = [dc, &fonts](Face face) {
        base::SelectObjectScope keep(dc, fonts.get(face));
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        return static_cast<int>(tm.tmHeight + tm.tmExternalLeading);
    };
    return d;
}

bool drawPage(HDC dc, const Page& page, int rule, const SheetFonts& fonts) {
    bool ok = true;
    base::ScopedBrush shade(CreateSolidBrush(kShade));
    for (const Rect& r : page.shades) {
        const RECT rc{r.left, r.top, r.right, r.bottom};
        ok = FillRect(dc, &rc, shade.get()) && ok;
    }
    for (const Fill& f : page.fills) {
        base::ScopedBrush brush(CreateSolidBrush(colourRef(f.colour)));
        const RECT rc{f.rect.left, f.rect.top, f.rect.right, f.rect.bottom};
        ok = FillRect(dc, &rc, brush.get()) && ok;
    }
    // One pen a colour, made when a line first asks for it.
    std::map<std::uint32_t, base::Scoped<HPEN, base::closeGdi>> pens;
    for (const Line& l : page.lines) {
        auto& pen = pens[l.colour];
        if (!pen) {
            LOGBRUSH brush{BS_SOLID, colourRef(l.colour), 0};
            pen.reset(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, static_cast<DWORD>(rule), &brush, 0,
                                   nullptr));
        }
        base::SelectObjectScope keepPen(dc, pen.get());
        MoveToEx(dc, l.x1, l.y1, nullptr);
        ok = LineTo(dc, l.x2, l.y2) && ok;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    for (const Text& t : page.texts) {
        base::SelectObjectScope keepFont(dc, fonts.get(t.face));
        const RECT clip{t.clip.left, t.clip.top, t.clip.right, t.clip.bottom};
        ok = ExtTextOutA(dc, t.x, t.y, ETO_CLIPPED, &clip, t.text.data(), static_cast<UINT>(t.text.size()), nullptr) &&
             ok;
    }
    return ok;
}

bool drawPage(HDC dc, const Sheet& sheet, int index, const SheetFonts& fonts) {
    if (index < 0 || static_cast<std::size_t>(index) >= sheet.pages.size()) return false;
    return drawPage(dc, sheet.pages[static_cast<std::size_t>(index)], sheet.rule, fonts);
}

}  // namespace printing
