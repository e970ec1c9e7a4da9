// vo-bench-stats [UNITS]: the figures over UNITS fictional units (default
// 100000) as the record list holds them: the summary (groupings, totals,
// rates and the checks of every unit), best of three, and the checks alone
// (on each unit's cell views, as the summary checks it).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "checks/check.h"
#include "stats/summary.h"
#include "tools/bench/bench_support.h"
#include "tools/bench/sample_rows.h"
#include "ui/stats/row_units.h"

namespace {

struct Timing {
    double wall = 1e9, processor = 1e9;
};

Timing bestOfThree(const std::function<void()>& run) {
    Timing best;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const double p0 = bench::processorSeconds();
        run();
        best.processor = std::min(best.processor, bench::processorSeconds() - p0);
        best.wall = std::min(best.wall, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const units::RecordRows rows = bench::sampleRows(count);
    const ui::RowUnits units(rows);
    const checks::RegionalFigures figures = bench::officeFigures();

    std::size_t groups = 0;
    const Timing summary = bestOfThree([&] {
        const stats::Summary s = stats::summarize(units, figures);
        groups = s.grouped[2].groups.size() + s.findings.size();
    });
    std::size_t found = 0;
    const Timing checks = bestOfThree([&] {
        for (std::size_t i = 0; i < units.size(); ++i) found += checks::check(units.texts(i), figures).list.size();
    });
    std::printf("units %d: summary %.3f s (processor %.3f s); the checks alone %.3f s (processor %.3f s); "
                "%zu groups, %zu findings\n",
                count, summary.wall, summary.processor, checks.wall, checks.processor, groups, found / 3);
    return 0;
}
