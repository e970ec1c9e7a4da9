// The bar chart's layout on paper and on a screen's measure: every label,
// bar and number inside its place, bars as long as their counts, long
// labels on two lines and cut, the scale in round steps, the rows sharing
// the height they are given.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "paper_device.h"
#include "ui/stats/chart_layout.h"

using namespace stats;
using printing::Face;
using printing::Rect;
using testing_support::paper;

namespace {

const printing::Device kPrinter = paper(210, 297, 600);
const printing::Device kScreen = paper(210, 297, 96);

Chart sample() {
    return {"按单位状态",
            {{"单位登记（正常）", 50, "50（51.5%）", false},
             {"单位注销（含撤销、吊销）", 20, "20（20.6%）", false},
             {"单位破产", 20, "20（20.6%）", false},
             {"其他", 7, "7（7.2%）", true},
             {"未填", 0, "0（0.0%）", true}},
            ""};
}

// The bars' fills, top to bottom.
std::vector<printing::Fill> barsOf(const PlacedChart& p) {
    std::vector<printing::Fill> out;
    for (const auto& f : p.picture.fills)
        if (f.colour == kBarColour || f.colour == kApartColour) out.push_back(f);
    return out;
}

bool inside(const Rect& r, const Rect& box) {
    return r.left >= box.left && r.right <= box.right && r.top >= box.top && r.bottom <= box.bottom;
}

std::string labelOfRow(const PlacedChart& p, const Rect& row) {
    std::string out;
    for (const auto& t : p.picture.texts)
        if (t.face == Face::Value && t.y >= row.top && t.y < row.bottom) out += t.text + "|";
    return out;
}

}  // namespace

TEST(ChartLayout, LabelsBarsAndNumbersEachInTheirPlace) {
    const Chart chart = sample();
    const struct {
        const char* what;
        const printing::Device& device;
        int width;
    } cases[] = {{"on paper", kPrinter, 4000}, {"on a wide window", kScreen, 600}, {"on a narrow one", kScreen, 260}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect box{100, 200, 100 + c.width, 200 + chartHeight(chart, c.width, c.device)};
        const PlacedChart p = layOutChart(chart, box, c.device);
        EXPECT_EQ(p.height, box.bottom - box.top);
        ASSERT_EQ(p.rows.size(), chart.bars.size());
        const auto bars = barsOf(p);
        ASSERT_EQ(bars.size(), 4u) << "no bar for a count of 0";
        const int base = bars[0].rect.left;
        for (std::size_t i = 0; i < p.rows.size(); ++i) {
            EXPECT_TRUE(inside(p.rows[i], box));
            if (i) {
                EXPECT_EQ(p.rows[i].top, p.rows[i - 1].bottom);
            }
        }
        for (std::size_t i = 0; i < 4; ++i) {
            const auto& f = bars[i];
            EXPECT_TRUE(inside(f.rect, p.rows[i])) << i;
            EXPECT_EQ(f.rect.left, base);
            EXPECT_EQ(f.colour, chart.bars[i].apart ? kApartColour : kBarColour) << "values and the rest apart";
        }
        // As long as their counts, on one scale.
        const double unit = static_cast<double>(bars[0].rect.right - base) / 50;
        for (std::size_t i = 1; i < 4; ++i)
            EXPECT_NEAR(bars[i].rect.right - base, unit * chart.bars[i].count, 1.5) << i;
        for (const auto& t : p.picture.texts) {
            const int right = t.x + c.device.textWidth(t.face, t.text);
            EXPECT_TRUE(inside(t.clip, box)) << t.text;
            EXPECT_GE(t.x, box.left) << t.text;
            if (t.face == Face::Value) {
                EXPECT_LE(right, base) << "a label ends before the bars: " << t.text;
            }
            if (t.face == Face::Info) {
                EXPECT_LE(right, box.right) << "a number fits: " << t.text;
            }
        }
        std::string first = labelOfRow(p, p.rows[0]);
        first.erase(std::remove(first.begin(), first.end(), '|'), first.end());
        EXPECT_EQ(first, "单位登记（正常）") << "on one line or two, never cut";
        std::string numbers;
        for (const auto& t : p.picture.texts)
            if (t.face == Face::Info) numbers += t.text + "|";
        EXPECT_EQ(numbers, "50（51.5%）|20（20.6%）|20（20.6%）|7（7.2%）|0（0.0%）|");
    }
}

TEST(ChartLayout, ALongLabelTakesTwoLinesAndIsCutBeyond) {
    Chart chart = sample();
    chart.bars[1].label = "职工二十五人以上尚未组建工会应当建立不是监察违法的单位以及其他需要说明的情况";
    const Rect box{0, 0, 300, 2000};
    const PlacedChart p = layOutChart(chart, box, kScreen);
    const int base = barsOf(p)[0].rect.left;
    EXPECT_LE(base, 300 * 45 / 100 + 20) << "the labels take less than half the width";
    const std::string lines = labelOfRow(p, p.rows[1]);
    ASSERT_EQ(std::count(lines.begin(), lines.end(), '|'), 2);
    const std::string first = lines.substr(0, lines.find('|'));
    const std::string second = lines.substr(first.size() + 1, lines.size() - first.size() - 2);
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second.substr(second.size() - 2), "…");
    EXPECT_EQ(chart.bars[1].label.rfind(first + second.substr(0, second.size() - 2), 0), 0u) << "the label's start, cut";
    EXPECT_LE(kScreen.textWidth(Face::Value, second), base);
    EXPECT_EQ(labelOfRow(p, p.rows[2]), "单位破产|");
}

TEST(ChartLayout, ScaleInRoundSteps) {
    const struct {
        std::size_t largest;
        int ticks;
        std::size_t max, step;
    } cases[] = {{7, 4, 8, 2},     {1, 4, 1, 1},   {0, 4, 1, 1},         {37, 3, 40, 20},
                 {999, 4, 1000, 500}, {50, 5, 50, 10}, {100000, 5, 100000, 20000}};
    for (const auto& c : cases) {
        const Scale s = scaleFor(c.largest, c.ticks);
        EXPECT_EQ(s.max, c.max) << c.largest;
        EXPECT_EQ(s.step, c.step) << c.largest;
    }
    // Under the bars: from 0 up to a round number at or above the largest count.
    const PlacedChart p = layOutChart(sample(), {0, 0, 600, 1000}, kScreen);
    std::vector<std::string> scale;
    for (const auto& t : p.picture.texts)
        if (t.face == Face::Footer) scale.push_back(t.text);
    ASSERT_GE(scale.size(), 3u);
    EXPECT_EQ(scale.front(), "0");
    const Scale expected = scaleFor(50, static_cast<int>(scale.size()) - 1);
    EXPECT_EQ(scale.back(), std::to_string(expected.max));
    EXPECT_EQ(scale[1], std::to_string(expected.step));
}

TEST(ChartLayout, RowsShareTheHeightTheyAreGiven) {
    const Chart chart = sample();
    const int natural = chartHeight(chart, 600, kScreen);
    const auto rowHeight = [&](int height) {
        const Rect row = layOutChart(chart, {0, 0, 600, height}, kScreen).rows[0];
        return row.bottom - row.top;
    };
    const int row = rowHeight(natural);
    EXPECT_GT(rowHeight(natural * 2), row);
    EXPECT_LE(rowHeight(natural * 2), row * 3 / 2);
    EXPECT_LT(rowHeight(natural * 3 / 4), row);
    EXPECT_GE(rowHeight(10), kScreen.lineHeight(Face::Value)) << "never thinner than a label";
}

TEST(ChartLayout, WithoutBarsTheNoteSaysSo) {
    const PlacedChart none = layOutChart({"检查发现问题的单位", {}, "没有发现问题"}, {0, 0, 600, 400}, kScreen);
    EXPECT_TRUE(barsOf(none).empty());
    EXPECT_TRUE(none.rows.empty());
    ASSERT_EQ(none.picture.texts.size(), 2u);
    EXPECT_EQ(none.picture.texts[1].text, "没有发现问题");
    const PlacedChart empty = layOutChart({"按单位状态", {}, ""}, {0, 0, 600, 400}, kScreen);
    EXPECT_EQ(empty.picture.texts.back().text, "没有单位");
}
