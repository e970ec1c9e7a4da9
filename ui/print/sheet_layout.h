// The printed record sheet as plain data: what it says (SheetContent) and
// where each text and rule goes on which page (Sheet). The layout only asks
// the device how wide a text is and how tall a line is; the preview and the
// printout draw the same Sheet.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace printing {

struct SheetRow {
    std::string label;
    std::string value;
};

struct SheetGroup {
    std::string title;
    std::vector<SheetRow> rows;
};

struct SheetContent {
    std::string heading;  // the office's heading, above the title
    std::string title;    // names the unit
    std::string left;     // under the title, on the left (the record number)
    std::string right;    // under the title, on the right (the print date)
    std::vector<SheetGroup> groups;
};

// The type faces of the sheet; every one a GB2312 face.
enum class Face { Heading, Title, Info, Group, Label, Value, Footer };
inline constexpr int kFaceCount = 7;

struct FaceSpec {
    int tenthsOfPoint;  // character size
    bool bold;
};
const FaceSpec& faceSpec(Face face);

struct Rect {
    int left, top, right, bottom;
};

// The device, in its own units: the paper, the part of it the device can
// print on, its resolution, and its measures of texts.
struct Device {
    int pageWidth, pageHeight;
    Rect printable;
    int dpiX, dpiY;
    std::function<int(Face, std::string_view)> textWidth;
    std::function<int(Face)> lineHeight;
};

// Places are in the device's units from the paper's top-left corner.
struct Text {
    Face face;
    int x, y;  // top-left of the text
    std::string text;
    Rect clip;  // the cell (or band) the text belongs to; nothing is drawn outside it
};

// Colours as 0xRRGGBB.
inline constexpr std::uint32_t kBlack = 0x000000;

struct Line {
    int x1, y1, x2, y2;
    std::uint32_t colour = kBlack;
};

// A rectangle filled in a colour of its own, such as a chart's bar.
struct Fill {
    Rect rect;
    std::uint32_t colour;
};

// What a page shows, drawn in this order: the shades, the fills, the lines
// (as thick as the sheet's rule) and the texts (black).
struct Page {
    std::vector<Rect> shades;  // light grey
    std::vector<Fill> fills;
    std::vector<Line> lines;
    std::vector<Text> texts;
};

struct Sheet {
    int width = 0, height = 0;  // the paper
    int dpiX = 0, dpiY = 0;
    int rule = 1;  // thickness of the table's rules
    std::vector<Page> pages;
};

// Lays the content out on as many pages as it takes: the heading, title and
// the line under it at the top of every page, the groups as a ruled
// two-column table (label, value), texts broken into lines inside their
// cells, "第 N 页 共 M 页" at the foot. A row too tall for a page goes on
// over the next.
Sheet layOut(const SheetContent& content, const Device& device);

// The footer text of page `n` (from 1) of `count`.
std::string pageFooter(int n, int count);

// Millimetres in device units at `dpi`.
int fromMillimetres(double mm, int dpi);

}  // namespace printing
