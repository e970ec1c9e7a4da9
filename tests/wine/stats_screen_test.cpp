// The statistics window and its print-out as a person sees them: the
// window on a real display (Xvfb), wide and narrow, with real bars, a bar
// clicked with the system's own mouse input, and the printed pages turned
// into pictures by ghostscript, all kept in the build tree's screenshots
// folder to be looked at.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "file_printer.h"
#include "picture.h"
#include "print_fixture.h"
#include "process_run.h"
#include "tools/sampledb/sample_units.h"
#include "ui/stats/stats_window.h"

using namespace testing_support;
using stats::StatsWindow;

namespace {

constexpr COLORREF kBar = RGB(stats::kBarColour >> 16, (stats::kBarColour >> 8) & 0xFF, stats::kBarColour & 0xFF);

// The window as the screen shows it, saved under `name`.
Picture shot(HWND window, const std::string& name) { return savedShot(window, std::string(VO_SCREENSHOT_DIR) + "\\" + name); }

void mouseButton(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

}  // namespace

TEST_F(PrintTest, StatisticsOnTheScreenAndOnPaper) {
    std::vector<records::Unit> units;
    sampledb::UnitMaker maker(27);
    for (int i = 0; i < 300; ++i) units.push_back({i + 1, maker.next()});
    const stats::UnitList list(units);
    std::vector<std::vector<std::int32_t>> listed;
    stats::Statistics statistics([&](const std::vector<std::int32_t>& numbers) { listed.push_back(numbers); });
    statistics.open(nullptr, {&list, stats::coverageText(300, false), {}, "zev劳动保障vo管理工作信息采集系统"});
    ASSERT_NE(statistics.window(), nullptr);
    StatsWindow& w = *statistics.window();
    CreateDirectoryA(VO_SCREENSHOT_DIR, nullptr);

    const Picture wide = shot(w.hwnd(), "statistics-window.png");
    RECT all{0, 0, wide.width, wide.height};
    EXPECT_GT(pixelsOf(wide, all, kBar), 5000) << "real bars";

    // A click with the mouse itself on the first bar of the level chart.
    const stats::Report& report = w.report();
    const stats::BarPlace* level = nullptr;
    for (const auto& b : w.board().board().bars)
        if (report.charts[b.chart].chart.title == "按监控级别" && b.bar == 0) level = &b;
    ASSERT_NE(level, nullptr);
    POINT at = w.board().clientPoint((level->rect.left + level->rect.right) / 2, (level->rect.top + level->rect.bottom) / 2);
    ClientToScreen(w.control(StatsWindow::kBoard), &at);
    SetCursorPos(at.x, at.y);
    pump(100);
    mouseButton(MOUSEEVENTF_LEFTDOWN);
    mouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil([&] { return !listed.empty(); }, 3000));
    EXPECT_EQ(listed[0], statistics.window()->summary().numbersOf(*report.charts[level->chart].units[0]));
    shot(w.hwnd(), "statistics-window-chosen.png");  // the row under the mouse lit

    SetWindowPos(w.hwnd(), nullptr, 0, 0, 620, 760, SWP_NOMOVE | SWP_NOZORDER);
    const Picture narrow = shot(w.hwnd(), "statistics-window-narrow.png");
    EXPECT_GT(pixelsOf(narrow, {0, 0, narrow.width, narrow.height}, kBar), 2000);

    // The print-out, page by page as pictures.
    FilePrinter printer(job_);
    ASSERT_TRUE(printer.installed());
    int pages = 0;
    whenPreviewOpens([&](printing::PreviewWindow& preview) {
        pages = static_cast<int>(preview.sheet().pages.size());
        SetForegroundWindow(preview.hwnd());
        RedrawWindow(preview.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        pump(300);
        EXPECT_TRUE(savePng(captureScreen(preview.hwnd()), std::string(VO_SCREENSHOT_DIR) + "\\statistics-preview.png"));
        answerNextDialog(IDOK);
        click(preview.control(printing::PreviewWindow::kPrint));
    });
    click(w.control(StatsWindow::kPrint));
    pump();
    ASSERT_TRUE(jobWritten());
    const std::string shots = unixPathOf(VO_SCREENSHOT_DIR);
    EXPECT_TRUE(runUnix("rm -f '" + shots + "'/statistics-printed-page*.png; /usr/bin/gs -q -dNOPAUSE -dBATCH -dSAFER "
                        "-sDEVICE=png16m -r100 -sOutputFile='" + shots + "/statistics-printed-page%d.png' '" + job_ + "'"));
    // The test printer prints in shades of grey: the bars are grey areas, neither white nor black.
    int grey = 0;
    for (int page = 1; page <= pages; ++page) {
        const std::string png = std::string(VO_SCREENSHOT_DIR) + "\\statistics-printed-page" + std::to_string(page) + ".png";
        const Picture printed = loadAsShown(png);
        ASSERT_GT(printed.width, 0) << png;
        const RECT all{0, 0, printed.width, printed.height};
        grey += darkPixels(printed, all, 200) - darkPixels(printed, all, 60);
    }
    EXPECT_GT(grey, 50000) << "bars on paper";
}
