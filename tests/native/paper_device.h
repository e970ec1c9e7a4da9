// A device that measures like a printer with a typical CJK face: a
// double-byte character one em wide, a single byte half of one.
#pragma once

#include <string_view>

#include "ui/print/sheet_layout.h"

namespace testing_support {

inline printing::Device paper(int widthMm, int heightMm, int dpi, int unprintableMm = 4) {
    using namespace printing;
    Device d;
    d.pageWidth = fromMillimetres(widthMm, dpi);
    d.pageHeight = fromMillimetres(heightMm, dpi);
    const int edge = fromMillimetres(unprintableMm, dpi);
    d.printable = {edge, edge, d.pageWidth - edge, d.pageHeight - edge};
    d.dpiX = d.dpiY = dpi;
    d.textWidth = [dpi](Face f, std::string_view s) {
        return static_cast<int>(s.size()) * faceSpec(f).tenthsOfPoint * dpi / 720 / 2;
    };
    d.lineHeight = [dpi](Face f) { return faceSpec(f).tenthsOfPoint * dpi / 720 * 13 / 10; };
    return d;
}

}  // namespace testing_support
