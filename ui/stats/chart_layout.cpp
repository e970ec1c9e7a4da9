#include "ui/stats/chart_layout.h"

#include <algorithm>
#include <cmath>

#include "base/gbk.h"
#include "ui/common/text_lines.h"

namespace stats {

namespace {

using printing::Device;
using printing::Face;
using printing::Rect;

constexpr Face kTitleFace = Face::Group;
constexpr Face kLabelFace = Face::Value;
constexpr Face kNumberFace = Face::Info;
constexpr Face kScaleFace = Face::Footer;

constexpr int kLabelShare = 45;  // per cent of the width, at most
constexpr std::size_t kLabelLines = 2;
constexpr double kPadMm = 1.5;
constexpr double kRowGapMm = 2.5;  // between two bars
constexpr double kTickMm = 1;
constexpr double kLeastPlotMm = 20;
constexpr double kLeastLabelMm = 8;
constexpr double kTickEveryMm = 15;  // about one step of the scale

constexpr std::uint32_t kGridColour = 0xD9D9D9;

const char kEllipsis[] = "…";
const char kNothing[] = "没有单位";

// Where the parts of a chart go across its width, and how tall its parts are.
struct Metrics {
    int pad, gap, tick;
    int width;
    std::vector<std::string_view> title;
    int titleHeight;
    int labelWidth, numberWidth;
    std::vector<std::vector<std::string>> labels;  // each bar's lines
    std::size_t labelLines = 1;
    int leastRow, naturalRow;
    int scaleHeight;
    std::string noteText;
    std::vector<std::string_view> note;  // lines of noteText
    int noteHeight;
};

class Measure {
public:
    explicit Measure(const Device& d) : d_(d) {}
    int width(Face f, std::string_view s) const { return d_.textWidth(f, s); }
    int line(Face f) const { return d_.lineHeight(f); }
    int mmX(double mm) const { return printing::fromMillimetres(mm, d_.dpiX); }
    int mmY(double mm) const { return printing::fromMillimetres(mm, d_.dpiY); }
    std::vector<std::string_view> wrap(Face f, std::string_view text, int width) const {
        if (text.empty()) return {};
        return ui::breakLines(text, std::max(width, 1), [&](std::string_view s) { return d_.textWidth(f, s); });
    }

private:
    const Device& d_;
};

// The label in at most kLabelLines lines of `width`; the last cut with "…"
// when the text goes on.
std::vector<std::string> labelLines(const Measure& m, const std::string& label, int width) {
    const auto lines = m.wrap(kLabelFace, label, width);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.size() && i < kLabelLines; ++i) out.emplace_back(lines[i]);
    if (lines.size() <= kLabelLines) return out;
    // The rest of the text from the last line kept, cut until it fits with the ellipsis.
    std::string_view rest(lines[kLabelLines - 1].data(), label.data() + label.size() - lines[kLabelLines - 1].data());
    std::string last(rest);
    while (!last.empty() && m.width(kLabelFace, last + kEllipsis) > width) {
        std::size_t cut = 0;
        for (std::size_t i = 0; i < last.size(); i += base::gbkCharLength(last, i)) cut = i;
        last.resize(cut);
    }
    out.back() = last + kEllipsis;
    return out;
}

Metrics measure(const Chart& chart, int width, const Measure& m) {
    Metrics x;
    x.pad = m.mmX(kPadMm);
    x.gap = m.mmY(kPadMm);
    x.tick = m.mmY(kTickMm);
    x.width = std::max(width, 1);
    x.title = m.wrap(kTitleFace, chart.title, x.width);
    x.titleHeight = static_cast<int>(x.title.size()) * m.line(kTitleFace);
    x.numberWidth = 0;
    int widest = 0;
    for (const Bar& b : chart.bars) {
        x.numberWidth = std::max(x.numberWidth, m.width(kNumberFace, b.number));
        widest = std::max(widest, m.width(kLabelFace, b.label));
    }
    // The labels give way to the numbers and to the least room for the bars.
    const int room = x.width - x.numberWidth - 3 * x.pad - m.mmX(kLeastPlotMm);
    x.labelWidth = std::min({widest, x.width * kLabelShare / 100, room});
    x.labelWidth = std::max(x.labelWidth, std::min(widest, m.mmX(kLeastLabelMm)));
    for (const Bar& b : chart.bars) {
        x.labels.push_back(labelLines(m, b.label, x.labelWidth));
        x.labelLines = std::max(x.labelLines, x.labels.back().size());
    }
    x.leastRow = static_cast<int>(x.labelLines) * m.line(kLabelFace);
    x.naturalRow = x.leastRow + m.mmY(kRowGapMm);
    x.scaleHeight = x.tick + m.line(kScaleFace);
    x.noteText = chart.bars.empty() && chart.note.empty() ? kNothing : chart.note;
    x.note = m.wrap(kScaleFace, x.noteText, x.width);
    x.noteHeight = static_cast<int>(x.note.size()) * m.line(kScaleFace);
    return x;
}

// Everything but the rows.
int fixedHeight(const Chart& chart, const Metrics& x) {
    int h = x.titleHeight + x.gap;
    if (!chart.bars.empty()) h += x.scaleHeight;
    if (x.noteHeight) h += (chart.bars.empty() ? 0 : x.gap) + x.noteHeight;
    return h;
}

std::string scaleText(std::size_t n) { return std::to_string(n); }

class Placer {
public:
    Placer(const Chart& chart, const Rect& box, const Device& device)
        : c_(chart), box_(box), m_(device), x_(measure(chart, box.right - box.left, m_)) {}

    PlacedChart place() {
        int y = box_.top;
        for (std::string_view line : x_.title) {
            text(kTitleFace, line, box_.left, y, {box_.left, y, box_.right, y + m_.line(kTitleFace)});
            y += m_.line(kTitleFace);
        }
        y += x_.gap;
        if (!c_.bars.empty()) {
            y = bars(y);
            if (x_.noteHeight) y += x_.gap;
        }
        for (std::string_view line : x_.note) {
            text(kScaleFace, line, box_.left, y, {box_.left, y, box_.right, y + m_.line(kScaleFace)});
            y += m_.line(kScaleFace);
        }
        out_.height = y - box_.top;
        return std::move(out_);
    }

private:
    void text(Face f, std::string_view s, int x, int y, Rect clip) {
        if (!s.empty()) out_.picture.texts.push_back({f, x, y, std::string(s), clip});
    }

    // The rows, the base line and the scale from `top`; returns the y below the scale.
    int bars(int top) {
        const int n = static_cast<int>(c_.bars.size());
        const int room = box_.bottom - box_.top - fixedHeight(c_, x_);
        const int row = std::clamp(room / n, x_.leastRow, x_.naturalRow * 3 / 2);
        const int labelRight = box_.left + x_.labelWidth;
        const int plotLeft = labelRight + x_.pad;
        const int plotWidth = std::max(1, box_.right - x_.numberWidth - 2 * x_.pad - plotLeft);
        std::size_t largest = std::max<std::size_t>(1, c_.scaleTo);
        for (const Bar& b : c_.bars) largest = std::max(largest, b.count);
        const Scale scale = scaleFor(largest, std::max(2, plotWidth / std::max(1, m_.mmX(kTickEveryMm))));
        const auto at = [&](std::size_t v) {
            return plotLeft + static_cast<int>(std::llround(static_cast<double>(v) * plotWidth / scale.max));
        };
        const int bottom = top + n * row;

        auto& pic = out_.picture;
        // The grid under the bars: thin fills, drawn before them.
        const int hairline = std::max(1, m_.mmX(0.2));
        for (std::size_t v = scale.step; v <= scale.max; v += scale.step)
            pic.fills.push_back({{at(v), top, at(v) + hairline, bottom}, kGridColour});
        const int thickness = std::min(row - m_.mmY(1), m_.line(kLabelFace));
        const int labelLine = m_.line(kLabelFace);
        for (int i = 0; i < n; ++i) {
            const Bar& b = c_.bars[static_cast<std::size_t>(i)];
            const int rowTop = top + i * row, middle = rowTop + row / 2;
            out_.rows.push_back({box_.left, rowTop, box_.right, rowTop + row});
            const auto& lines = x_.labels[static_cast<std::size_t>(i)];
            int y = middle - static_cast<int>(lines.size()) * labelLine / 2;
            for (const std::string& line : lines) {
                const int w = m_.width(kLabelFace, line);
                text(kLabelFace, line, labelRight - std::min(w, x_.labelWidth), y, {box_.left, rowTop, labelRight, rowTop + row});
                y += labelLine;
            }
            int end = at(b.count);
            if (b.count > 0) end = std::max(end, plotLeft + 1);  // the least unit still shows
            const int barTop = middle - thickness / 2;
            if (end > plotLeft)
                pic.fills.push_back({{plotLeft, barTop, end, barTop + thickness}, b.apart ? kApartColour : kBarColour});
            const int numberLine = m_.line(kNumberFace);
            text(kNumberFace, b.number, end + x_.pad, middle - numberLine / 2,
                 {end, rowTop, box_.right, rowTop + row});
        }
        // The base line, the scale's line with its ticks and their values.
        pic.lines.push_back({plotLeft, top, plotLeft, bottom});
        pic.lines.push_back({plotLeft, bottom, at(scale.max), bottom});
        const int scaleTop = bottom + x_.tick;
        for (std::size_t v = 0; v <= scale.max; v += scale.step) {
            pic.lines.push_back({at(v), bottom, at(v), scaleTop});
            const std::string value = scaleText(v);
            const int w = m_.width(kScaleFace, value);
            const int left = std::clamp(at(v) - w / 2, box_.left, std::max(box_.left, box_.right - w));
            text(kScaleFace, value, left, scaleTop, {box_.left, scaleTop, box_.right, scaleTop + m_.line(kScaleFace)});
        }
        return scaleTop + m_.line(kScaleFace);
    }

    const Chart& c_;
    Rect box_;
    Measure m_;
    Metrics x_;
    PlacedChart out_;
};

}  // namespace

Scale scaleFor(std::size_t largest, int ticks) {
    largest = std::max<std::size_t>(largest, 1);
    const double raw = static_cast<double>(largest) / std::max(ticks, 1);
    double power = std::pow(10.0, std::floor(std::log10(std::max(raw, 1.0))));
    std::size_t step = 1;
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        step = static_cast<std::size_t>(m * power);
        if (static_cast<double>(step) >= raw) break;
    }
    step = std::max<std::size_t>(step, 1);
    return {(largest + step - 1) / step * step, step};
}

int chartHeight(const Chart& chart, int width, const Device& device) {
    const Metrics x = measure(chart, width, Measure(device));
    return fixedHeight(chart, x) + static_cast<int>(chart.bars.size()) * x.naturalRow;
}

PlacedChart layOutChart(const Chart& chart, const Rect& box, const Device& device) {
    return Placer(chart, box, device).place();
}

}  // namespace stats
