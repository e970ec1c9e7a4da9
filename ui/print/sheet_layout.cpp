#include "ui/print/sheet_layout.h"

#include <algorithm>
#include <cmath>

#include "ui/common/text_lines.h"

namespace printing {

namespace {

constexpr double kSideMarginMm = 18;
constexpr double kTopMarginMm = 15;
constexpr double kBottomMarginMm = 12;
constexpr double kPaddingMm = 1.5;
constexpr double kGapMm = 3;
constexpr double kLeadingMm = 0.8;  // between the lines of a cell
constexpr double kRuleMm = 0.2;
constexpr int kLabelShareMax = 40;  // per cent of the table's width
const char kContinued[] = "（续）";

constexpr std::array<FaceSpec, kFaceCount> kFaces{{
    {120, false},  // Heading
    {160, true},   // Title
    {90, false},   // Info
    {110, true},   // Group
    {105, true},   // Label
    {105, false},  // Value
    {90, false},   // Footer
}};

class Builder {
public:
    Builder(const SheetContent& content, const Device& device) : c_(content), d_(device) {
        sheet_.width = d_.pageWidth;
        sheet_.height = d_.pageHeight;
        sheet_.dpiX = d_.dpiX;
        sheet_.dpiY = d_.dpiY;
        sheet_.rule = std::max(1, fromMillimetres(kRuleMm, d_.dpiX));
        // The margins, never inside the part of the paper the device cannot print on.
        left_ = std::max(fromMillimetres(kSideMarginMm, d_.dpiX), d_.printable.left);
        right_ = std::min(d_.pageWidth - fromMillimetres(kSideMarginMm, d_.dpiX), d_.printable.right);
        top_ = std::max(fromMillimetres(kTopMarginMm, d_.dpiY), d_.printable.top);
        bottom_ = std::min(d_.pageHeight - fromMillimetres(kBottomMarginMm, d_.dpiY), d_.printable.bottom);
        if (right_ <= left_) right_ = left_ + 1;
        padX_ = fromMillimetres(kPaddingMm, d_.dpiX);
        padY_ = fromMillimetres(kPaddingMm, d_.dpiY);
        gap_ = fromMillimetres(kGapMm, d_.dpiY);
        footerTop_ = bottom_ - d_.lineHeight(Face::Footer);
        bodyBottom_ = footerTop_ - gap_;
        rowLine_ = std::max(d_.lineHeight(Face::Label), d_.lineHeight(Face::Value));
        leading_ = fromMillimetres(kLeadingMm, d_.dpiY);
        int widest = 0;
        for (const auto& g : c_.groups)
            for (const auto& r : g.rows) widest = std::max(widest, d_.textWidth(Face::Label, r.label));
        const int width = right_ - left_;
        middle_ = left_ + std::min(widest + 2 * padX_ + sheet_.rule, width * kLabelShareMax / 100);
        Page scratch;
        headerBottom_ = header(scratch);
    }

    Sheet build() {
        for (const SheetGroup& g : c_.groups) {
            group_ = &g;
            const int headerHeight = groupHeight(g.title);
            if (!page_ || y_ + headerHeight + rowHeight(1) > bodyBottom_) newPage(false);
            else placeGroupHeader(g.title);
            for (const SheetRow& r : g.rows) placeRow(r);
        }
        if (!page_) newPage(false);
        closeTable();
        const int count = static_cast<int>(sheet_.pages.size());
        for (int n = 1; n <= count; ++n) {
            Page& p = sheet_.pages[static_cast<std::size_t>(n - 1)];
            centred(p, Face::Footer, pageFooter(n, count), footerTop_);
        }
        return std::move(sheet_);
    }

private:
    std::vector<std::string_view> wrap(Face face, std::string_view text, int width) const {
        return ui::breakLines(text, std::max(width, 1),
                              [&](std::string_view s) { return d_.textWidth(face, s); });
    }

    void put(Page& p, Face face, std::string_view text, int x, int y, Rect clip) {
        if (text.empty()) return;
        p.texts.push_back({face, x, y, std::string(text), clip});
    }

    // Lines centred between the margins; returns the y below them.
    int centred(Page& p, Face face, std::string_view text, int y) {
        const int step = d_.lineHeight(face);
        for (std::string_view line : wrap(face, text, right_ - left_)) {
            const int x = left_ + std::max(0, (right_ - left_ - d_.textWidth(face, line)) / 2);
            put(p, face, line, x, y, {left_, y, right_, y + step});
            y += step;
        }
        return y;
    }

    // The heading, the title, and the record number and date under it; the
    // same on every page. Returns the y below them.
    int header(Page& p) {
        int y = top_;
        if (!c_.heading.empty()) y = centred(p, Face::Heading, c_.heading, y) + fromMillimetres(1.5, d_.dpiY);
        y = centred(p, Face::Title, c_.title, y) + fromMillimetres(2, d_.dpiY);
        const int step = d_.lineHeight(Face::Info), width = right_ - left_;
        const Rect band{left_, y, right_, y + step};
        if (d_.textWidth(Face::Info, c_.left) + d_.textWidth(Face::Info, c_.right) + 2 * padX_ <= width) {
            put(p, Face::Info, c_.left, left_, y, band);
            put(p, Face::Info, c_.right, right_ - d_.textWidth(Face::Info, c_.right), y, band);
            if (!c_.left.empty() || !c_.right.empty()) y += step;
        } else {
            for (const std::string* text : {&c_.left, &c_.right})
                for (std::string_view line : wrap(Face::Info, *text, width)) {
                    put(p, Face::Info, line, left_, y, {left_, y, right_, y + step});
                    y += step;
                }
        }
        return y + fromMillimetres(1.5, d_.dpiY);
    }

    void newPage(bool continuingGroup) {
        closeTable();
        sheet_.pages.emplace_back();
        page_ = &sheet_.pages.back();
        y_ = header(*page_);
        tableOpen_ = false;
        if (group_) placeGroupHeader(continuingGroup ? group_->title + kContinued : group_->title);
        freshPage_ = true;
    }

    // The rule under the last row of the page.
    void closeTable() {
        if (page_ && tableOpen_) page_->lines.push_back({left_, y_, right_, y_});
        tableOpen_ = false;
    }

    int groupHeight(const std::string& title) const {
        const int lines = static_cast<int>(wrap(Face::Group, title, right_ - left_ - 2 * padX_).size());
        return lines * d_.lineHeight(Face::Group) + 2 * padY_;
    }

    void placeGroupHeader(const std::string& title) {
        const int step = d_.lineHeight(Face::Group);
        const auto lines = wrap(Face::Group, title, right_ - left_ - 2 * padX_);
        const int bottom = y_ + static_cast<int>(lines.size()) * step + 2 * padY_;
        page_->shades.push_back({left_, y_, right_, bottom});
        rowRules(y_, bottom, false);
        int y = y_ + padY_;
        for (std::string_view l : lines) {
            put(*page_, Face::Group, l, left_ + padX_, y, {left_ + 1, y_ + 1, right_, bottom});
            y += step;
        }
        y_ = bottom;
        tableOpen_ = true;
    }

    void rowRules(int top, int bottom, bool split) {
        auto& lines = page_->lines;
        lines.push_back({left_, top, right_, top});
        lines.push_back({left_, top, left_, bottom});
        lines.push_back({right_, top, right_, bottom});
        if (split) lines.push_back({middle_, top, middle_, bottom});
    }

    // One field row, or a part of it: label lines and value lines from `from`.
    void placeChunk(const std::vector<std::string_view>& label, const std::vector<std::string_view>& value,
                    std::size_t from, std::size_t count) {
        const std::size_t lines = std::max(count, label.size());
        const int bottom = y_ + rowHeight(static_cast<int>(lines));
        rowRules(y_, bottom, true);
        for (std::size_t i = 0; i < label.size(); ++i) {
            const int y = y_ + padY_ + static_cast<int>(i) * (rowLine_ + leading_);
            put(*page_, Face::Label, label[i], left_ + padX_, y, {left_ + 1, y_ + 1, middle_, bottom});
        }
        for (std::size_t i = 0; i < count; ++i) {
            const int y = y_ + padY_ + static_cast<int>(i) * (rowLine_ + leading_);
            put(*page_, Face::Value, value[from + i], middle_ + padX_, y, {middle_ + 1, y_ + 1, right_, bottom});
        }
        y_ = bottom;
        tableOpen_ = true;
        freshPage_ = false;
    }

    // A cell's lines stand a little apart, for reading.
    int rowHeight(int lines) const { return lines * rowLine_ + std::max(0, lines - 1) * leading_ + 2 * padY_; }
    int linesThatFit(int from) const {
        return std::max(0, (bodyBottom_ - from - 2 * padY_ + leading_) / (rowLine_ + leading_));
    }
    int linesThatFit() const { return linesThatFit(y_); }

    void placeRow(const SheetRow& r) {
        const int labelWidth = middle_ - left_ - 2 * padX_, valueWidth = right_ - middle_ - 2 * padX_;
        const auto label = wrap(Face::Label, r.label, labelWidth);
        const auto value = wrap(Face::Value, r.value, valueWidth);
        const int lines = static_cast<int>(std::max(label.size(), value.size()));
        if (lines <= linesThatFit()) {
            placeChunk(label, value, 0, value.size());
            return;
        }
        // A row that fits on a page of its own starts one; a longer one
        // fills this page and goes on over the next, its label repeated.
        const int onNewPage = linesThatFit(headerBottom_ + groupHeight(group_->title + kContinued));
        if (lines <= onNewPage && !freshPage_) {
            newPage(true);
            placeChunk(label, value, 0, value.size());
            return;
        }
        const std::string again = r.label + kContinued;  // the lines below point into it
        const auto labelAgain = wrap(Face::Label, again, labelWidth);
        std::size_t from = 0;
        bool first = true;
        while (from < value.size() || first) {
            const auto& shown = first ? label : labelAgain;
            const std::size_t fit = static_cast<std::size_t>(linesThatFit());
            const std::size_t needed = std::min(value.size() - from, std::max<std::size_t>(shown.size(), 1));
            if (fit < std::max<std::size_t>(needed, 1) && !freshPage_) {
                newPage(true);
                continue;
            }
            // On a page of its own a part takes what fits, at least a line (the rest is cut off).
            const std::size_t count = std::min(value.size() - from, std::max<std::size_t>(fit, 1));
            placeChunk(shown, value, from, count);
            from += count;
            first = false;
        }
    }

    const SheetContent& c_;
    const Device& d_;
    Sheet sheet_;
    Page* page_ = nullptr;
    const SheetGroup* group_ = nullptr;
    int left_, right_, top_, bottom_;
    int padX_, padY_, gap_, footerTop_, bodyBottom_, rowLine_, leading_, middle_;
    int headerBottom_ = 0;  // where the table starts on every page
    int y_ = 0;
    bool tableOpen_ = false;
    bool freshPage_ = false;  // nothing placed yet under the page's group header
};

}  // namespace

const FaceSpec& faceSpec(Face face) { return kFaces[static_cast<std::size_t>(face)]; }

int fromMillimetres(double mm, int dpi) { return static_cast<int>(std::lround(mm * dpi / 25.4)); }

std::string pageFooter(int n, int count) {
    return "第 " + std::to_string(n) + " 页 共 " + std::to_string(count) + " 页";
}

Sheet layOut(const SheetContent& content, const Device& device) { return Builder(content, device).build(); }

}  // namespace printing
