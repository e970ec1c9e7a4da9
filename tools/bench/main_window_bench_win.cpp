// vo-bench-window DB [KEYWORD]: the main window's full listing under the
// real list view, from the query to the rows painted, and the keyword
// search for KEYWORD (default: one that matches nothing), with peak memory.
// login-to-count is the window's creation up to its count label showing the
// number of units (what a user waits for after the login click).
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/bench/bench_support.h"
#include "records/sql_text.h"
#include "units/listing.h"
#include "ui/main/main_window.h"

namespace {

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// When a window of this thread is first given the listing's count text.
std::chrono::steady_clock::time_point countShown{};
LRESULT CALLBACK watchCount(int code, WPARAM wp, LPARAM lp) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lp);
    static const char kCount[] = "数据库总量：";
    if (code == HC_ACTION && call->message == WM_SETTEXT && call->lParam &&
        countShown == std::chrono::steady_clock::time_point{} &&
        std::strncmp(reinterpret_cast<const char*>(call->lParam), kCount, sizeof kCount - 1) == 0)
        countShown = std::chrono::steady_clock::now();
    return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vo-bench-window DB [KEYWORD]\n");
        return 2;
    }
    bench::WindowBench scope;
    const double before = bench::peakMegabytes();  // the process before the window and its database
    ui::MainWindow window(bench::connectionFor(argv[1]), {});
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, watchCount, nullptr, GetCurrentThreadId());
    const auto t0 = std::chrono::steady_clock::now();
    if (!window.create()) return 1;  // creation opens the database and lists every unit
    UnhookWindowsHookEx(hook);
    ShowWindow(window.hwnd(), SW_SHOW);
    UpdateWindow(window.hwnd());
    const auto t1 = std::chrono::steady_clock::now();
    const double listedPeak = bench::peakMegabytes();
    window.fullListing();
    UpdateWindow(window.hwnd());
    const auto t2 = std::chrono::steady_clock::now();
    const int listed = window.list().rowCount();
    // Showing rows that are already read: the virtual list only learns their number.
    window.list().removeAll();
    UpdateWindow(window.hwnd());
    units::readUnits(window.database(), records::listingStatement(), window.list().rows());
    const auto t2a = std::chrono::steady_clock::now();
    window.list().refresh();
    UpdateWindow(window.hwnd());
    const auto t2b = std::chrono::steady_clock::now();
    SetWindowTextA(window.control(ui::MainWindow::kSearchBox), argc > 2 ? argv[2] : "没有这个关键字");
    window.search();
    UpdateWindow(window.hwnd());
    const auto t3 = std::chrono::steady_clock::now();
    std::printf("rows %d create+list %.3f relist %.3f show-read-rows %.4f search %.3f (found %d) peak_mb %.1f "
                "login-to-count %.3f before_mb %.1f login_peak_mb %.1f\n",
                listed, seconds(t0, t1), seconds(t1, t2), seconds(t2a, t2b), seconds(t2b, t3),
                window.list().rowCount(), bench::peakMegabytes(), seconds(t0, countShown), before, listedPeak);
    DestroyWindow(window.hwnd());
    return 0;
}
