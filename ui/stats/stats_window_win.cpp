#include "ui/stats/stats_window.h"

#include <algorithm>

#include "base/resource_ids.h"
#include "ui/common/fonts.h"
#include "ui/common/message_box.h"
#include "ui/common/save_file.h"
#include "ui/print/print_pages.h"
#include "ui/print/sheet_content.h"
#include "ui/stats/report_layout.h"

namespace stats {

namespace {

using S = StatsWindow;
using ui::Command;
using ui::ControlRow;
using ui::Kind;

const char kClassName[] = "VoStatisticsWindow";
const char kTitle[] = "用人单位统计";
const char kExportCaption[] = "导出统计数字";
constexpr int kOuterWidth = 1000, kOuterHeight = 720;
constexpr int kBarHeight = 44;  // the labels and buttons above the charts
constexpr int kButtonWidth = 88, kButtonHeight = 28, kButtonGap = 8, kEdge = 10;

template <void (S::*F)()>
constexpr Command<S> onceAtATime{F, true};
template <void (S::*F)()>
constexpr Command<S> anyTime{F, false};

constexpr DWORD kOneLine = SS_LEFTNOWORDWRAP | SS_CENTERIMAGE;

printing::Date today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

}  // namespace

// The buttons stand at the right edge, wherever it is (onSize).
struct StatsWindow::Table {
    static constexpr ControlRow<S> controls[] = {
        {{kCoverage, Kind::Label, "", kEdge, 12, 330, 20, 0, kOneLine}},
        {{kHint, Kind::Label, "点击图中的条形，主窗口即列出这些单位。", 350, 12, 300, 20, 0, kOneLine}},
        {{kExport, Kind::Button, "导出...", 0, 8, kButtonWidth, kButtonHeight},
         "把统计数字导出为Excel表格可以打开的CSV文件.", onceAtATime<&S::exportFigures>},
        {{kPrint, Kind::Button, "打印...", 0, 8, kButtonWidth, kButtonHeight}, "预览并打印统计数字和图表.",
         onceAtATime<&S::print>},
        {{kClose, Kind::Button, "关闭", 0, 8, kButtonWidth, kButtonHeight}, "关闭统计窗口.", anyTime<&S::close>},
    };
};

StatsWindow::StatsWindow(const Scope& scope, ListUnits list) : list_(std::move(list)) {
    heading_ = scope.heading;
    if (scope.units) summary_ = summarize(*scope.units, scope.figures);
    report_ = reportOf(summary_, scope.coverage);
}

StatsWindow::~StatsWindow() { destroy(); }

bool StatsWindow::create(HWND owner) {
    const RECT place = ui::centredInWorkArea(owner, kOuterWidth, kOuterHeight);
    const ui::WindowSpec spec{kClassName,
                              kTitle,
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              WS_EX_CONTROLPARENT,
                              place.left,
                              place.top,
                              place.right - place.left,
                              place.bottom - place.top,
                              owner,
                              LoadIconA(ui::instance(), MAKEINTRESOURCEA(IDI_PROGRAM))};
    return createTopLevel(spec);
}

void StatsWindow::show(const Scope& scope) {
    heading_ = scope.heading;
    summary_ = scope.units ? summarize(*scope.units, scope.figures) : Summary{};
    report_ = reportOf(summary_, scope.coverage);
    SetWindowTextA(controls_[kCoverage], ("统计范围：" + report_.coverage).c_str());
    board_.show(report_);
}

LRESULT StatsWindow::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: return onCreate() ? 0 : -1;
    case WM_COMMAND:
        if (lp == 0 || HIWORD(wp) == BN_CLICKED) onCommand(LOWORD(wp));
        return 0;
    case WM_SIZE: onSize(); return 0;
    case WM_MOUSEWHEEL:  // whichever control has the focus, the wheel scrolls the charts
        if (board_.hwnd()) SendMessageA(board_.hwnd(), msg, wp, lp);
        return 0;
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lp);
        limits->ptMinTrackSize = {520, 360};
        return 0;
    }
    default: return defaultProc(msg, wp, lp);
    }
}

bool StatsWindow::onCreate() {
    if (!controls_.create(hwnd(), Table::controls)) return false;
    SendMessageA(controls_[kCoverage], WM_SETFONT, reinterpret_cast<WPARAM>(ui::boldFont(12)), FALSE);
    SetWindowTextA(controls_[kCoverage], ("统计范围：" + report_.coverage).c_str());
    RECT client;
    GetClientRect(hwnd(), &client);
    const auto choose = [this](std::size_t chart, std::size_t bar) { onChoose(chart, bar); };
    if (!board_.create(hwnd(), kBoard, {0, kBarHeight, client.right, client.bottom}, choose)) return false;
    board_.show(report_);
    onSize();
    return true;
}

void StatsWindow::onCommand(int id) {
    if (id == IDCANCEL) {  // Esc
        close();
        return;
    }
    if (const Command<S>* command = ui::commandOf(Table::controls, id)) ui::run(*this, *command, commandRunning_);
}

void StatsWindow::onSize() {
    if (!board_.hwnd()) return;
    RECT client;
    GetClientRect(hwnd(), &client);
    int x = client.right - kEdge;
    for (int id : {kClose, kPrint, kExport}) {
        x -= kButtonWidth;
        SetWindowPos(controls_[id], nullptr, x, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        x -= kButtonGap;
    }
    // The hint gives way to the buttons.
    RECT hint;
    GetWindowRect(controls_[kHint], &hint);
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&hint), 2);
    SetWindowPos(controls_[kHint], nullptr, 0, 0, std::max(0L, x - hint.left), hint.bottom - hint.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(board_.hwnd(), nullptr, 0, kBarHeight, client.right, std::max(0L, client.bottom - kBarHeight),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void StatsWindow::onChoose(std::size_t chart, std::size_t bar) {
    if (!list_ || chart >= report_.charts.size() || bar >= report_.charts[chart].units.size()) return;
    list_(summary_.numbersOf(*report_.charts[chart].units[bar]));
}

void StatsWindow::exportFigures() {
    const printing::Date date = today();
    const std::string path = ui::askCsvPath(hwnd(), proposedFileName(date.year, date.month, date.day), kExportCaption);
    if (path.empty()) return;
    const std::string text = csvText(report_, printing::dateText(date));
    const std::string error = ui::writeWholeFile(path, [&](const ui::PieceWriter& write) { return write(text); });
    if (error.empty())
        ui::message(("已导出" + report_.coverage + "的统计数字。").c_str(), kExportCaption, ui::kInformation);
    else
        ui::message(("导出失败：" + error).c_str(), kExportCaption, ui::kError);
}

void StatsWindow::print() {
    // The pages say what the window shows now; the report's tables and charts are copied.
    const Report report = report_;
    const std::string heading = heading_, date = printing::dateText(today());
    printing::previewAndPrint(
        hwnd(), [report, heading, date](const printing::Device& d) { return layOutPages(report, heading, date, d); },
        report.title);
}

void Statistics::open(HWND owner, const Scope& scope) {
    if (StatsWindow* open = window()) {
        open->show(scope);
        ui::bringToFront(open->hwnd());
        return;
    }
    auto fresh = std::make_unique<StatsWindow>(scope, list_);
    if (!fresh->create(owner)) return;
    window_ = std::move(fresh);
    ShowWindow(window_->hwnd(), SW_SHOW);
}

}  // namespace stats
