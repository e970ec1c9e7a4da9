// The statistics window on a fixture of units: what it says and offers,
// a bar chosen with the mouse's own messages listing exactly its units,
// the charts finding their columns again when the window is resized, the
// export through the save dialog's seam, and the print-out on the tests'
// printer read back as the print tests do.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "file_printer.h"
#include "print_fixture.h"
#include "stats_bars.h"
#include "support.h"
#include "ui/common/shell.h"
#include "ui/common/tooltips.h"
#include "ui/print/sheet_content.h"
#include "ui/stats/stats_window.h"

using namespace testing_support;
using stats::StatsWindow;

namespace {

records::Unit unitWith(std::int32_t number, const std::map<int, const char*>& fields) {
    records::Unit u;
    u.number = number;
    for (const auto& [field, value] : fields) u.texts[static_cast<std::size_t>(field - 1)] = value;
    return u;
}

// Fields 20 单位状态, 25 监控级别, 27 从业人员总数.
std::vector<records::Unit> fixture() {
    return {
        unitWith(21, {{20, "单位登记（正常）"}, {25, "A"}}), unitWith(22, {{20, "单位登记（正常）"}, {25, "B"}}),
        unitWith(23, {{20, "单位破产"}, {25, "A"}}),         unitWith(24, {{25, "A"}}),
        unitWith(25, {{20, "单位登记（正常）"}}),             unitWith(26, {{20, "单位合并"}, {25, "B"}, {27, "abc"}}),
    };
}

printing::Date today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

// The window over units of the test's own, with what it asks the main window to list.
class StatsFixture {
public:
    explicit StatsFixture(std::vector<records::Unit> units) : units_(std::move(units)) {}
    ~StatsFixture() {
        statistics_.reset();
        pump();
    }

    void open(const std::string& coverage, const std::vector<records::Unit>* units = nullptr) {
        if (!statistics_)
            statistics_ = std::make_unique<stats::Statistics>([this](const std::vector<std::int32_t>& numbers) {
                listed_.push_back(numbers);
            });
        const stats::UnitList list(units ? *units : units_);
        statistics_->open(nullptr, {&list, coverage, {}, "zev劳动保障vo管理工作信息采集系统"});
        pump();
    }
    StatsWindow& window() { return *statistics_->window(); }
    bool isOpen() const { return statistics_ && statistics_->window(); }

    void click(const std::string& title, const std::string& label) { clickBar(window(), title, label); }

    std::vector<std::vector<std::int32_t>> listed_;

private:
    std::vector<records::Unit> units_;
    std::unique_ptr<stats::Statistics> statistics_;
};

// The lefts of the charts' cards, one a column.
std::set<int> columns(const stats::Board& board) {
    std::set<int> lefts;
    for (const auto& b : board.bars) lefts.insert(b.rect.left);
    return lefts;
}

}  // namespace

TEST(StatsWindow, SaysWhichUnitsItCoversAndWhatItOffers) {
    StatsFixture s(fixture());
    s.open(stats::coverageText(6, true));
    StatsWindow& w = s.window();
    EXPECT_TRUE(IsWindowVisible(w.hwnd()));
    EXPECT_EQ(text(w.hwnd()), "用人单位统计");
    EXPECT_EQ(text(w.control(StatsWindow::kCoverage)), "统计范围：查询结果 6 个单位");
    const struct {
        int id;
        const char* text;
        const char* tip;
    } buttons[] = {
        {StatsWindow::kExport, "导出...", "把统计数字导出为Excel表格可以打开的CSV文件."},
        {StatsWindow::kPrint, "打印...", "预览并打印统计数字和图表."},
        {StatsWindow::kClose, "关闭", "关闭统计窗口."},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(text(w.control(b.id)), b.text);
        EXPECT_EQ(ui::tooltips::textOf(w.control(b.id)), b.tip);
    }
    // Every chart's title and every bar on the board, with the bars drawn.
    const stats::Board& board = w.board().board();
    std::string texts;
    for (const auto& t : board.picture.texts) texts += t.text + "|";
    for (const auto& c : w.report().charts) EXPECT_NE(texts.find(c.chart.title + "|"), std::string::npos) << c.chart.title;
    EXPECT_NE(texts.find("单位登记（正常）|"), std::string::npos);
    EXPECT_NE(texts.find("3（50.0%）|"), std::string::npos);
    std::size_t bars = 0;
    for (const auto& c : w.report().charts) bars += c.chart.bars.size();
    EXPECT_EQ(board.bars.size(), bars);
    std::size_t drawn = 0;
    for (const auto& f : board.picture.fills) drawn += f.colour == stats::kBarColour || f.colour == stats::kApartColour;
    EXPECT_EQ(drawn, bars) << "a bar for every group that has units";
    RECT client;
    GetClientRect(w.control(StatsWindow::kBoard), &client);
    EXPECT_EQ(board.width, client.right);
    // Taller than the view, it scrolls: End shows its foot, Home its head.
    ASSERT_GT(board.height, client.bottom);
    SendMessageA(w.control(StatsWindow::kBoard), WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(w.board().clientPoint(0, board.height).y, client.bottom);
    SendMessageA(w.control(StatsWindow::kBoard), WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(w.board().clientPoint(0, 0).y, 0);
}

TEST(StatsWindow, ChoosingABarListsExactlyItsUnits) {
    StatsFixture s(fixture());
    s.open(stats::coverageText(6, false));
    const struct {
        const char* chart;
        const char* bar;
        std::vector<std::int32_t> units;
    } cases[] = {
        {"按单位状态", "单位登记（正常）", {21, 22, 25}},
        {"按单位状态", "单位合并", {26}},
        {"按单位状态", "未填", {24}},
        {"按监控级别", "B", {22, 26}},
        {"按单位类型", "未填", {21, 22, 23, 24, 25, 26}},
        {"检查发现问题的单位", "U1 填写的内容不能读作数字", {26}},
    };
    for (const auto& c : cases) {
        s.listed_.clear();
        s.click(c.chart, c.bar);
        ASSERT_EQ(s.listed_.size(), 1u) << c.chart << " " << c.bar;
        EXPECT_EQ(s.listed_[0], c.units) << c.chart << " " << c.bar;
    }
    // Down on one bar and up on another is no click; nor is the margin.
    s.listed_.clear();
    const POINT from = barInSight(s.window(), barOf(s.window(), "按单位状态", "单位合并"));
    const POINT to = barInSight(s.window(), barOf(s.window(), "按单位状态", "单位破产"));
    pressOnBoard(s.window(), from, to);
    pressOnBoard(s.window(), {2, 2}, {2, 2});
    EXPECT_TRUE(s.listed_.empty());
}

TEST(StatsWindow, ResizedTheChartsFindTheirColumnsAgain) {
    StatsFixture s(fixture());
    s.open(stats::coverageText(6, false));
    StatsWindow& w = s.window();
    const struct {
        int width;
        std::size_t columns;
    } cases[] = {{600, 1}, {1000, 2}, {1500, 3}};
    for (const auto& c : cases) {
        if (c.width > GetSystemMetrics(SM_CXMAXTRACK)) continue;  // wider than the screen allows
        SetWindowPos(w.hwnd(), nullptr, 0, 0, c.width, 700, SWP_NOMOVE | SWP_NOZORDER);
        pump();
        RECT client, board, close;
        GetClientRect(w.hwnd(), &client);
        GetClientRect(w.control(StatsWindow::kBoard), &board);
        EXPECT_EQ(w.board().board().width, board.right) << c.width;
        EXPECT_EQ(columns(w.board().board()).size(), c.columns) << c.width;
        GetWindowRect(w.control(StatsWindow::kClose), &close);
        MapWindowPoints(nullptr, w.hwnd(), reinterpret_cast<POINT*>(&close), 2);
        EXPECT_EQ(close.right, client.right - 10) << "the buttons keep to the right edge";
        // A bar chosen after the change is still the bar under the mouse.
        s.listed_.clear();
        s.click("按监控级别", "A");
        ASSERT_EQ(s.listed_.size(), 1u);
        EXPECT_EQ(s.listed_[0], (std::vector<std::int32_t>{21, 23, 24}));
    }
}

TEST(StatsWindow, OpenedAgainItShowsTheUnitsGivenNow) {
    StatsFixture s(fixture());
    s.open(stats::coverageText(6, false));
    HWND first = s.window().hwnd();
    const std::vector<records::Unit> found{fixture()[1], fixture()[5]};
    s.open(stats::coverageText(2, true), &found);
    EXPECT_EQ(s.window().hwnd(), first) << "one window";
    EXPECT_EQ(text(s.window().control(StatsWindow::kCoverage)), "统计范围：查询结果 2 个单位");
    s.click("按监控级别", "B");
    ASSERT_EQ(s.listed_.size(), 1u);
    EXPECT_EQ(s.listed_[0], (std::vector<std::int32_t>{22, 26}));
    // Esc closes it, as does its button.
    SendMessageA(s.window().hwnd(), WM_COMMAND, IDCANCEL, 0);
    pump();
    EXPECT_FALSE(s.isOpen());
    s.open(stats::coverageText(6, false));
    click(s.window().control(StatsWindow::kClose));
    pump();
    EXPECT_FALSE(s.isOpen());
}

class StatsExportTest : public testing::Test {
public:
    void SetUp() override {
        file_ = tempPath("统计.csv");
        DeleteFileA(file_.c_str());
    }
    void TearDown() override { DeleteFileA(file_.c_str()); }
    std::string file_;

private:
    SaveDialog dialog_;
};

TEST_F(StatsExportTest, TheFiguresAsShownGoToTheFileTheUserPicks) {
    StatsFixture s(fixture());
    s.open(stats::coverageText(6, true));
    const printing::Date date = today();
    {
        MessageBoxes boxes;
        SaveDialog::answer = file_;
        click(s.window().control(StatsWindow::kExport));
        EXPECT_EQ(SaveDialog::proposed, stats::proposedFileName(date.year, date.month, date.day));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, "已导出查询结果 6 个单位的统计数字。");
        EXPECT_EQ(boxes.shown()[0].style, static_cast<UINT>(MB_ICONINFORMATION));
    }
    const std::string written = readFile(file_);
    EXPECT_EQ(written, stats::csvText(s.window().report(), printing::dateText(date)));
    EXPECT_NE(written.find("单位登记（正常）,3,50\r\n"), std::string::npos);
    {
        MessageBoxes boxes;
        DeleteFileA(file_.c_str());
        SaveDialog::answer.clear();  // cancelled
        click(s.window().control(StatsWindow::kExport));
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(GetFileAttributesA(file_.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    {
        MessageBoxes boxes;
        SaveDialog::answer = tempPath("没有这个文件夹") + "\\统计.csv";
        click(s.window().control(StatsWindow::kExport));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text.rfind("导出失败：无法在所选的文件夹中建立文件。", 0), 0u) << boxes.shown()[0].text;
        EXPECT_EQ(boxes.shown()[0].style, static_cast<UINT>(MB_ICONERROR));
    }
}

TEST_F(PrintTest, TheStatisticsPrintWithTheirCharts) {
    FilePrinter printer(job_);
    ASSERT_TRUE(printer.installed());
    StatsFixture s(fixture());
    s.open(stats::coverageText(6, true));
    MessageBoxes boxes;
    int pages = 0;
    bool seen = false;
    whenPreviewOpens([&](printing::PreviewWindow& preview) {
        seen = true;
        EXPECT_EQ(text(preview.hwnd()), "打印预览 - 用人单位统计");
        const printing::Sheet& sheet = preview.sheet();
        pages = static_cast<int>(sheet.pages.size());
        std::string titles;
        std::size_t fills = 0;
        for (const auto& page : sheet.pages) {
            for (const auto& f : page.fills) fills += f.colour == stats::kBarColour || f.colour == stats::kApartColour;
            for (const auto& t : page.texts)
                if (t.face == printing::Face::Group) titles += t.text + "|";
        }
        EXPECT_EQ(titles, "人数与金额合计|比率|按单位状态|按监控级别|按网格编号|按单位类型|按经济类型|按登记注册类型|"
                          "检查发现问题的单位|");
        EXPECT_GE(fills, 10u) << "the bars";
        answerNextDialog(IDOK);
        click(preview.control(printing::PreviewWindow::kPrint));
    });
    click(s.window().control(StatsWindow::kPrint));
    pump();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_TRUE(jobWritten());
    const std::string printed = withoutBlanks(postScriptText(job_));
    ASSERT_FALSE(printed.empty()) << "ghostscript read nothing";
    for (const char* part : {"用人单位统计", "统计范围：查询结果6个单位", "人数与金额合计", "从业人员总数（人）",
                             "按单位状态", "单位登记（正常）", "3（50.0%）", "按监控级别", "检查发现问题的单位"})
        EXPECT_NE(printed.find(utf8(part)), std::string::npos) << part;
    EXPECT_NE(printed.find(utf8(withoutBlanks(printing::pageFooter(pages, pages)))), std::string::npos);
    EXPECT_TRUE(s.isOpen()) << "the window stays after printing";
}
