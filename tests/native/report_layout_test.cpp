// The report on the window and on paper: cards side by side as the width
// allows, never over each other; every bar findable by a click; pages
// headed and numbered, every table and chart on one of them, inside the
// margins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "paper_device.h"
#include "tools/sampledb/sample_units.h"
#include "ui/stats/report_layout.h"

using namespace stats;
using printing::Face;
using printing::Rect;
using testing_support::paper;

namespace {

const printing::Device kScreen = paper(210, 297, 96);

const Summary& summary() {
    static const Summary s = [] {
        std::vector<records::Unit> units;
        sampledb::UnitMaker maker(3);
        for (int i = 0; i < 200; ++i) units.push_back({i + 1, maker.next()});
        return summarize(UnitList(units), {});
    }();
    return s;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

TEST(ReportLayout, CardsSideBySideAsTheWidthAllows) {
    const Report report = reportOf(summary(), coverageText(200, false));
    const struct {
        int width;
        int columns;
    } cases[] = {{300, 1}, {800, 2}, {1300, 3}, {3000, 3}};
    int previousHeight = 1 << 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const Board board = layOutBoard(report, c.width, kScreen);
        EXPECT_LT(board.height, previousHeight) << "wider is shorter";
        previousHeight = board.height;
        // Every bar of every chart, each once, inside the board and apart from the others.
        std::size_t bars = 0;
        for (const auto& chart : report.charts) bars += chart.chart.bars.size();
        ASSERT_EQ(board.bars.size(), bars);
        std::vector<int> lefts;
        for (std::size_t i = 0; i < board.bars.size(); ++i) {
            const BarPlace& b = board.bars[i];
            EXPECT_TRUE(b.rect.left >= 0 && b.rect.right <= c.width && b.rect.bottom <= board.height);
            for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(b.rect, board.bars[j].rect));
            const int x = (b.rect.left + b.rect.right) / 2, y = (b.rect.top + b.rect.bottom) / 2;
            const BarPlace* found = barAt(board, x, y);
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->chart, b.chart);
            EXPECT_EQ(found->bar, b.bar);
            if (std::find(lefts.begin(), lefts.end(), b.rect.left) == lefts.end()) lefts.push_back(b.rect.left);
        }
        EXPECT_EQ(static_cast<int>(lefts.size()), c.columns) << "charts in this many columns";
        EXPECT_EQ(barAt(board, 1, 1), nullptr) << "the margin chooses nothing";
        for (const auto& t : board.picture.texts) EXPECT_LE(t.clip.right, c.width) << t.text;
    }
}

TEST(ReportLayout, PagesHeadedAndNumberedWithEveryBlockOnOne) {
    Report report = reportOf(summary(), coverageText(200, true));
    // A chart longer than a page.
    ReportChart many{{"按很多值", {}, "最后的说明", 0}, "值", {}};
    for (int i = 0; i < 80; ++i) many.chart.bars.push_back({"值" + std::to_string(i), 80u - i, std::to_string(80 - i), false});
    report.charts.push_back(many);
    const printing::Device a4 = paper(210, 297, 300);
    const printing::Sheet sheet = layOutPages(report, "zev劳动保障vo管理工作信息采集系统", "2026年12月13日", a4);
    const int count = static_cast<int>(sheet.pages.size());
    ASSERT_GE(count, 2);
    std::vector<std::string> groupTitles;
    std::size_t bars = 0, notes = 0;
    for (int n = 0; n < count; ++n) {
        const auto& page = sheet.pages[static_cast<std::size_t>(n)];
        std::string heading, title, info, footer;
        for (const auto& t : page.texts) {
            EXPECT_GE(t.clip.left, a4.printable.left);
            EXPECT_LE(t.clip.right, a4.printable.right);
            EXPECT_LE(t.clip.bottom, a4.printable.bottom);
            if (t.face == Face::Heading) heading += t.text;
            if (t.face == Face::Title) title += t.text;
            if (t.face == Face::Info) info += t.text + "|";
            if (t.face == Face::Footer && t.text.rfind("第 ", 0) == 0) footer = t.text;
            if (t.face == Face::Group) groupTitles.push_back(t.text);
            notes += t.text == "最后的说明";
        }
        EXPECT_EQ(heading, "zev劳动保障vo管理工作信息采集系统");
        EXPECT_EQ(title, "用人单位统计");
        EXPECT_EQ(info.substr(0, info.find('|', info.find('|') + 1) + 1), "统计范围：查询结果 200 个单位|2026年12月13日|");
        EXPECT_EQ(footer, printing::pageFooter(n + 1, count));
        for (const auto& f : page.fills) bars += f.colour == kBarColour || f.colour == kApartColour;
    }
    // Each table and chart once, in the report's order; a chart longer than
    // a page goes on over the next under its title again.
    std::vector<std::string> expected, titles;
    for (const auto& t : report.tables) expected.push_back(t.title);
    for (const auto& c : report.charts) expected.push_back(c.chart.title);
    for (const std::string& t : groupTitles) {
        if (titles.empty() || t != titles.back() + "（续）") titles.push_back(t);
    }
    EXPECT_EQ(titles, expected);
    EXPECT_GT(groupTitles.size(), titles.size() + 1) << "80 bars take more than two pages";
    EXPECT_EQ(notes, 1u) << "the note under the chart's last part";
    std::size_t shown = 0;
    for (const auto& c : report.charts)
        for (const auto& b : c.chart.bars) shown += b.count > 0;
    EXPECT_EQ(bars, shown);
}
