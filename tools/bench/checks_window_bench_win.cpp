// vo-bench-checks-window DB [RUNS]: what the checks cost the main window,
// under the real list view. The full listing with the rows' pictures (the
// window's own fullListing(), painted: the rows in sight are judged as they
// are drawn) against the same listing's parts without the checks (the
// rows read, then shown with every row already judged, so drawing judges
// none); each the best of RUNS (default 5), alternating. Then the count of
// units with findings done in idle time after a listing, the units with
// findings alone, worst first, and the statistics window opened from the
// main window over every unit, painted.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "records/sql_text.h"
#include "tools/bench/bench_support.h"
#include "ui/main/main_window.h"
#include "ui/stats/stats_window.h"
#include "units/listing.h"

namespace {

// Messages are handled until `done` holds.
void pumpUntil(const std::function<bool()>& done) {
    MSG m;
    while (!done()) {
        if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        } else {
            WaitMessage();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vo-bench-checks-window DB [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    bench::WindowBench scope;
    stats::Statistics statistics([](const std::vector<std::int32_t>&) {});
    ui::MainWindow::Actions actions;
    actions.openStatistics = [&](HWND owner, const stats::Units& units, const std::string& coverage) {
        statistics.open(owner, {&units, coverage, {2690, 24, 1.5}, "zev劳动保障vo管理工作信息采集系统"});
    };
    ui::MainWindow window(bench::connectionFor(argv[1]), std::move(actions));
    window.setFigures({2690, 24, 1.5});
    if (!window.create()) return 1;
    ShowWindow(window.hwnd(), SW_SHOW);
    UpdateWindow(window.hwnd());
    ui::RecordList& list = window.list();
    const auto counted = [&] { return list.checks().complete(); };

    double with = 1e9, without = 1e9;
    for (int i = 0; i < runs; ++i) {
        with = std::min(with, bench::seconds([&] {
            window.fullListing();
            UpdateWindow(window.hwnd());
        }));
        pumpUntil(counted);  // the idle count of the run before is done
        double part = bench::seconds([&] {
            list.removeAll();
            units::readUnits(window.database(), records::listingStatement(), list.rows());
        });
        while (!list.checks().judgeSome(1 << 20)) {
        }
        part += bench::seconds([&] {
            list.refresh();
            UpdateWindow(window.hwnd());
        });
        without = std::min(without, part);
    }
    const int rows = list.rowCount();

    // The count after a listing, in idle time, while the window answers.
    window.fullListing();
    UpdateWindow(window.hwnd());
    const double count = bench::seconds([&] { pumpUntil(counted); });
    const auto tally = list.checks().tally();

    double attention = 1e9, opened = 1e9;
    for (int i = 0; i < std::min(runs, 3); ++i) {
        attention = std::min(attention, bench::seconds([&] {
            window.showAttention();
            UpdateWindow(window.hwnd());
        }));
        window.fullListing();
        pumpUntil(counted);
        opened = std::min(opened, bench::seconds([&] {
            SendMessageA(window.hwnd(), WM_COMMAND, MAKEWPARAM(ui::MainWindow::kStatistics, BN_CLICKED), 0);
            if (statistics.window()) UpdateWindow(statistics.window()->hwnd());
        }));
        if (statistics.window()) statistics.window()->close();
    }
    std::printf("rows %d: listing with pictures %.3f s, without checks %.3f s, ratio %.3f; "
                "count in idle time %.3f s (%d with findings, %d for attention); "
                "units with findings alone %.3f s; statistics from the main window %.3f s; peak %.1f MB\n",
                rows, with, without, with / without, count, tally.withFindings, tally.attention, attention, opened,
                bench::peakMegabytes());
    DestroyWindow(window.hwnd());
    return 0;
}
