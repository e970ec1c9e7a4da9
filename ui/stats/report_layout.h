// Where the report's tables and charts go: on the window, as cards in as
// many columns as its width holds, one under the other when narrow; on
// paper, one under the other over as many pages as it takes, each page
// headed like the record sheet and numbered at its foot.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ui/print/sheet_layout.h"
#include "ui/stats/report.h"

namespace stats {

// Bar `bar` of chart `chart` of the report: where a click chooses it.
struct BarPlace {
    std::size_t chart, bar;
    printing::Rect rect;
};

struct Board {
    printing::Page picture;
    std::vector<BarPlace> bars;
    int width = 0, height = 0;
};

Board layOutBoard(const Report& report, int width, const printing::Device& device);

// The bar at (x, y) of the board, if any.
const BarPlace* barAt(const Board& board, int x, int y);

// The pages under the office's `heading`, the report's title, the units it
// covers and `date`.
printing::Sheet layOutPages(const Report& report, const std::string& heading, const std::string& date,
                            const printing::Device& device);

}  // namespace stats
