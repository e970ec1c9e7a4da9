// A bar chart as plain data: one row a bar, its label on the left, the bar
// from a common base line, its number at its end, and a scale under the
// bars. The layout fits the labels and the numbers into a given rectangle
// at the device's measure of texts and gives back the picture as a page's
// primitives (drawn by printing::drawPage on the screen and on paper) and
// where each bar's row lies, so that a click can tell which bar it chose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/print/sheet_layout.h"

namespace stats {

// The bars' colours (0xRRGGBB): of values, and of the groups that are no value.
inline constexpr std::uint32_t kBarColour = 0x4A7EBB;
inline constexpr std::uint32_t kApartColour = 0xA6A6A6;

struct Bar {
    std::string label;
    std::size_t count = 0;  // the bar's length
    std::string number;     // what its end says, e.g. "3（37.5%）"
    bool apart = false;     // a group that is no value ("其他", "未填"): drawn in grey
};

struct Chart {
    std::string title;
    std::vector<Bar> bars;  // top to bottom
    std::string note;       // under the scale; said in place of the bars when there are none
    std::size_t scaleTo = 0;  // the scale reaches at least this count (for a chart in parts)
};

struct PlacedChart {
    printing::Page picture;
    std::vector<printing::Rect> rows;  // bar i's row across the whole chart
    int height = 0;                    // from the box's top to the chart's last text
};

// The scale under the bars: 0 to `max` in steps of `step`, a step being 1,
// 2 or 5 times a power of ten, for about `ticks` steps.
struct Scale {
    std::size_t max, step;
};
Scale scaleFor(std::size_t largest, int ticks);

// How tall the chart is at `width` with its rows at their natural height.
int chartHeight(const Chart& chart, int width, const printing::Device& device);

// The chart in `box`. Its rows share the height left under the title (never
// thinner than their labels); the labels take at most 45 % of the width, a
// longer one goes on a second line and is cut with "…" beyond it; the
// numbers always fit.
PlacedChart layOutChart(const Chart& chart, const printing::Rect& box, const printing::Device& device);

}  // namespace stats
