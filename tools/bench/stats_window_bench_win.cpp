// vo-bench-stats-window [UNITS]: the statistics window over UNITS fictional
// units (default 100000) as the record list holds them, under Wine: the
// summary alone, and the window from its opening to its charts painted,
// each the best of three, with the process's peak memory.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tools/bench/bench_support.h"
#include "tools/bench/sample_rows.h"
#include "ui/stats/row_units.h"
#include "ui/stats/stats_window.h"

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    bench::WindowBench scope;
    const units::RecordRows rows = bench::sampleRows(count);
    const ui::RowUnits units(rows);
    const checks::RegionalFigures figures = bench::officeFigures();
    const stats::Scope what{&units, stats::coverageText(units.size(), false), figures, "zev劳动保障vo管理工作信息采集系统"};

    double summary = 1e9, open = 1e9;
    for (int i = 0; i < 3; ++i) summary = std::min(summary, bench::seconds([&] { stats::summarize(units, figures); }));
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        stats::Statistics statistics([](const std::vector<std::int32_t>&) {});
        open = std::min(open, bench::seconds([&] {
            statistics.open(nullptr, what);
            ok = statistics.window() && ok;
            if (statistics.window()) UpdateWindow(statistics.window()->hwnd());
        }));
        if (statistics.window()) statistics.window()->close();
    }
    std::printf("units %d: summary %.3f s; window opened and painted %.3f s; peak %.1f MB%s\n", count, summary, open,
                bench::peakMegabytes(), ok ? "" : " (FAILED)");
    return ok ? 0 : 1;
}
