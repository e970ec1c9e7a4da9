#include "ui/stats/report_layout.h"

#include <algorithm>

#include "ui/common/text_lines.h"

namespace stats {

namespace {

using printing::Device;
using printing::Face;
using printing::Page;
using printing::Rect;

constexpr double kPadMm = 1.5;
constexpr int kFirstColumnShare = 45;  // per cent of a table's width, at most
constexpr std::uint32_t kCardColour = 0xBFBFBF;

// On the window.
constexpr double kMarginMm = 3;
constexpr double kCardGapMm = 4;
constexpr double kCardPadMm = 3;
constexpr double kLeastCardMm = 95;
constexpr int kMostColumns = 3;

// On paper, as the record sheet.
constexpr double kSideMarginMm = 18;
constexpr double kTopMarginMm = 15;
constexpr double kBottomMarginMm = 12;
constexpr double kBlockGapMm = 7;

int mmX(const Device& d, double mm) { return printing::fromMillimetres(mm, d.dpiX); }
int mmY(const Device& d, double mm) { return printing::fromMillimetres(mm, d.dpiY); }

std::vector<std::string_view> wrap(const Device& d, Face f, std::string_view text, int width) {
    if (text.empty()) return {};
    return ui::breakLines(text, std::max(width, 1), [&](std::string_view s) { return d.textWidth(f, s); });
}

void append(Page& to, const Page& from) {
    to.shades.insert(to.shades.end(), from.shades.begin(), from.shades.end());
    to.fills.insert(to.fills.end(), from.fills.begin(), from.fills.end());
    to.lines.insert(to.lines.end(), from.lines.begin(), from.lines.end());
    to.texts.insert(to.texts.end(), from.texts.begin(), from.texts.end());
}

// Lines of `text` from (x, y) down, each clipped to the band [x, right);
// returns the y below them.
int lines(Page* page, const Device& d, Face f, std::string_view text, int x, int y, int right) {
    const int step = d.lineHeight(f);
    for (std::string_view line : wrap(d, f, text, right - x)) {
        if (page) page->texts.push_back({f, x, y, std::string(line), {x, y, right, y + step}});
        y += step;
    }
    return y;
}

// The table in `box` from its top, its title above and its note below;
// returns its height. Measures only when `page` is null.
int table(Page* page, const Table& t, const Rect& box, const Device& d) {
    const int padX = mmX(d, kPadMm), padY = mmY(d, kPadMm);
    const int width = box.right - box.left;
    int y = lines(page, d, Face::Group, t.title, box.left, box.top, box.right) + padY;
    const std::size_t columns = t.headers.size();
    if (columns == 0) return y - box.top;
    // Each column as wide as its widest text, the first at most a share of
    // the table; what is left over goes to all alike. Short of room, the
    // headers break before the figures do.
    std::vector<int> natural(columns), least(columns);
    for (std::size_t c = 0; c < columns; ++c) {
        least[c] = 0;
        for (const auto& row : t.rows) least[c] = std::max(least[c], d.textWidth(Face::Value, row[c]));
        natural[c] = std::max(least[c], d.textWidth(Face::Label, t.headers[c])) + 2 * padX;
        least[c] += 2 * padX;
    }
    natural[0] = std::min(natural[0], width * kFirstColumnShare / 100);
    least[0] = std::min(least[0], natural[0]);
    long long total = 0, leastTotal = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        total += natural[c];
        leastTotal += least[c];
    }
    std::vector<int> edges{box.left};
    for (std::size_t c = 0; c < columns; ++c) {
        long long w = natural[c];
        if (total <= width)
            w += (width - total) / static_cast<long long>(columns);
        else if (leastTotal <= width)
            w -= (natural[c] - least[c]) * (total - width) / std::max(1LL, total - leastTotal);
        else
            w = least[c] * width / leastTotal;
        edges.push_back(c + 1 == columns ? box.right : edges.back() + static_cast<int>(w));
    }
    const int top = y;
    const auto row = [&](const std::vector<std::string>& cells, Face face) {
        std::vector<std::vector<std::string_view>> wrapped;
        std::size_t most = 1;
        for (std::size_t c = 0; c < columns; ++c) {
            wrapped.push_back(wrap(d, face, cells[c], edges[c + 1] - edges[c] - 2 * padX));
            most = std::max(most, wrapped.back().size());
        }
        const int step = d.lineHeight(face);
        const int bottom = y + static_cast<int>(most) * step + 2 * padY;
        if (page) {
            if (face == Face::Label) page->shades.push_back({box.left, y, box.right, bottom});
            page->lines.push_back({box.left, y, box.right, y});
            for (std::size_t c = 0; c < columns; ++c) {
                int ly = y + padY;
                for (std::string_view l : wrapped[c]) {
                    // The first column reads from the left, the figures line up on the right.
                    const int x = c == 0 ? edges[c] + padX : edges[c + 1] - padX - d.textWidth(face, l);
                    page->texts.push_back({face, std::max(x, edges[c] + 1), ly, std::string(l),
                                           {edges[c] + 1, y + 1, edges[c + 1], bottom}});
                    ly += step;
                }
            }
        }
        y = bottom;
    };
    row(t.headers, Face::Label);
    for (const auto& cells : t.rows) row(cells, Face::Value);
    if (page) {
        page->lines.push_back({box.left, y, box.right, y});
        for (int x : edges) page->lines.push_back({x, top, x, y});
    }
    if (!t.note.empty()) y = lines(page, d, Face::Footer, t.note, box.left, y + padY, box.right);
    return y - box.top;
}

// A block of the report: one of its tables or charts.
struct Block {
    const Table* table = nullptr;
    std::size_t chart = 0;
};

std::vector<Block> blocksOf(const Report& r) {
    std::vector<Block> out;
    for (const Table& t : r.tables) out.push_back({&t, 0});
    for (std::size_t c = 0; c < r.charts.size(); ++c) out.push_back({nullptr, c});
    return out;
}

int heightOf(const Report& r, const Block& b, int width, const Device& d) {
    return b.table ? table(nullptr, *b.table, {0, 0, width, 0}, d) : chartHeight(r.charts[b.chart].chart, width, d);
}

// Places the block in `box` (a chart as `part` of it, when given); the bars
// it holds go to `bars` when given.
void place(const Report& r, const Block& b, const Rect& box, const Device& d, Page& page,
           std::vector<BarPlace>* bars, const Chart* part = nullptr) {
    if (b.table) {
        table(&page, *b.table, box, d);
        return;
    }
    PlacedChart placed = layOutChart(part ? *part : r.charts[b.chart].chart, box, d);
    append(page, placed.picture);
    if (bars)
        for (std::size_t i = 0; i < placed.rows.size(); ++i) bars->push_back({b.chart, i, placed.rows[i]});
}

}  // namespace

Board layOutBoard(const Report& report, int width, const Device& device) {
    Board board;
    board.width = width;
    const int margin = mmX(device, kMarginMm), gap = mmX(device, kCardGapMm), pad = mmX(device, kCardPadMm);
    const int columns = std::clamp((width - 2 * margin + gap) / (mmX(device, kLeastCardMm) + gap), 1, kMostColumns);
    const int card = std::max(1, (width - 2 * margin - (columns - 1) * gap) / columns);
    const std::vector<Block> blocks = blocksOf(report);
    int y = mmY(device, kMarginMm);
    for (std::size_t first = 0; first < blocks.size(); first += static_cast<std::size_t>(columns)) {
        const std::size_t end = std::min(blocks.size(), first + static_cast<std::size_t>(columns));
        int tallest = 0;
        for (std::size_t i = first; i < end; ++i)
            tallest = std::max(tallest, heightOf(report, blocks[i], card - 2 * pad, device));
        const int bottom = y + tallest + 2 * pad;
        for (std::size_t i = first; i < end; ++i) {
            const int left = margin + static_cast<int>(i - first) * (card + gap), right = left + card;
            for (const printing::Line& l : {printing::Line{left, y, right, y, kCardColour},
                                            printing::Line{left, bottom, right, bottom, kCardColour},
                                            printing::Line{left, y, left, bottom, kCardColour},
                                            printing::Line{right, y, right, bottom, kCardColour}})
                board.picture.lines.push_back(l);
            const int h = heightOf(report, blocks[i], card - 2 * pad, device);
            place(report, blocks[i], {left + pad, y + pad, right - pad, y + pad + h}, device, board.picture,
                  &board.bars);
        }
        y = bottom + gap;
    }
    board.height = y - gap + mmY(device, kMarginMm);
    return board;
}

const BarPlace* barAt(const Board& board, int x, int y) {
    for (const BarPlace& b : board.bars)
        if (x >= b.rect.left && x < b.rect.right && y >= b.rect.top && y < b.rect.bottom) return &b;
    return nullptr;
}

printing::Sheet layOutPages(const Report& report, const std::string& heading, const std::string& date,
                            const Device& d) {
    printing::Sheet sheet;
    sheet.width = d.pageWidth;
    sheet.height = d.pageHeight;
    sheet.dpiX = d.dpiX;
    sheet.dpiY = d.dpiY;
    sheet.rule = std::max(1, printing::fromMillimetres(0.2, d.dpiX));
    const int left = std::max(mmX(d, kSideMarginMm), d.printable.left);
    const int right = std::max(left + 1, std::min(d.pageWidth - mmX(d, kSideMarginMm), d.printable.right));
    const int top = std::max(mmY(d, kTopMarginMm), d.printable.top);
    const int footerTop = std::min(d.pageHeight - mmY(d, kBottomMarginMm), d.printable.bottom) -
                          d.lineHeight(Face::Footer);
    const int gap = mmY(d, kBlockGapMm);
    const int bodyBottom = footerTop - gap;

    const auto centred = [&](Page& p, Face f, const std::string& text, int y) {
        for (std::string_view line : wrap(d, f, text, right - left)) {
            const int x = left + std::max(0, (right - left - d.textWidth(f, line)) / 2);
            p.texts.push_back({f, x, y, std::string(line), {left, y, right, y + d.lineHeight(f)}});
            y += d.lineHeight(f);
        }
        return y;
    };
    // Every page is headed alike: the office, the title, the units covered and the date.
    int y = 0;
    const auto newPage = [&] {
        sheet.pages.emplace_back();
        Page& p = sheet.pages.back();
        y = centred(p, Face::Heading, heading, top) + mmY(d, 1.5);
        y = centred(p, Face::Title, report.title, y) + mmY(d, 2);
        const int step = d.lineHeight(Face::Info);
        p.texts.push_back({Face::Info, left, y, "统计范围：" + report.coverage, {left, y, right, y + step}});
        const int w = d.textWidth(Face::Info, date);
        p.texts.push_back({Face::Info, std::max(left, right - w), y, date, {left, y, right, y + step}});
        y += step + mmY(d, 1);
        p.lines.push_back({left, y, right, y});
        y += gap;
    };
    newPage();
    const int pageTop = y;
    for (const Block& b : blocksOf(report)) {
        const int h = heightOf(report, b, right - left, d);
        // A block that fits on a page of its own starts one rather than be split.
        if (y + h > bodyBottom && y > pageTop && h <= bodyBottom - pageTop) newPage();
        if (b.table || y + h <= bodyBottom) {
            place(report, b, {left, y, right, y + h}, d, sheet.pages.back(), nullptr);
            y += h + gap;
            continue;
        }
        // A chart longer than a page goes on over the next, on the same scale.
        const Chart& whole = report.charts[b.chart].chart;
        for (std::size_t from = 0; from < whole.bars.size();) {
            Chart part{from ? whole.title + "（续）" : whole.title, {}, {}, 0};
            for (const Bar& bar : whole.bars) part.scaleTo = std::max(part.scaleTo, bar.count);
            std::size_t take = whole.bars.size() - from;
            const auto fill = [&](std::size_t n) {
                part.bars.assign(whole.bars.begin() + static_cast<std::ptrdiff_t>(from),
                                 whole.bars.begin() + static_cast<std::ptrdiff_t>(from + n));
                part.note = from + n == whole.bars.size() ? whole.note : "";
                return chartHeight(part, right - left, d);
            };
            while (take > 1 && y + fill(take) > bodyBottom) --take;
            if (take == 1 && y + fill(1) > bodyBottom && y > pageTop) {
                newPage();
                continue;
            }
            const int partHeight = fill(take);
            place(report, Block{nullptr, b.chart}, {left, y, right, y + partHeight}, d, sheet.pages.back(), nullptr,
                  &part);
            from += take;
            y += partHeight + gap;
            if (from < whole.bars.size()) newPage();
        }
    }
    const int count = static_cast<int>(sheet.pages.size());
    for (int n = 1; n <= count; ++n) centred(sheet.pages[static_cast<std::size_t>(n - 1)], Face::Footer,
                                              printing::pageFooter(n, count), footerTop);
    return sheet;
}

}  // namespace stats
