// The printer side of the record sheet: finding a printer, measuring texts
// on it for the layout, and drawing a laid-out page on any device context
// whose logical units are the sheet's (a printer's page, or the preview's
// scaled picture of it).
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "base/scoped.h"
#include "ui/print/sheet_layout.h"

namespace printing {

// The default printer, else the first one installed; empty when there is none.
std::string choosePrinter();

// A device context on the printer, with its default settings.
base::ScopedDC printerDc(const std::string& printer);

// The sheet's type faces for a sheet of `dpiY` units an inch, in a GB2312
// face (宋体 where it is installed).
class SheetFonts {
public:
    explicit SheetFonts(int dpiY);
    HFONT get(Face face) const { return fonts_[static_cast<std::size_t>(face)].get(); }

private:
    std::array<base::ScopedFont, kFaceCount> fonts_;
};

// The device as the layout needs it, measured on `dc` with `fonts`. Both
// must outlive the result.
Device measuredDevice(HDC dc, const SheetFonts& fonts);

// Draws page `index` of the sheet; the caller has set `dc` up so that its
// logical units are the sheet's, from the paper's top-left corner. False
// when the device failed to take a part of it.
bool drawPage(HDC dc, const Sheet& sheet, int index, const SheetFonts& fonts);
// The same for one page's picture, wherever it stands (a page of a sheet,
// or the charts a window shows), with rules `rule` units thick.
bool drawPage(HDC dc, const Page& page, int rule, const SheetFonts& fonts);

}  // namespace printing
