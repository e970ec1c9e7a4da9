// vo-bench-checks [UNITS [RUNS]]: times checking UNITS sample units
// (default 100,000) against every rule, with the regional figures set, as
// the record list would: each row's findings summed up to its level, then
// the units with findings put worst first. The units are held as the list
// holds them (packed rows, read as cell views) and, for comparison, as
// arrays of 71 strings. Best and median of RUNS runs (default 7), wall
// clock and processor time, with how many units and findings each rule and
// level had.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "checks/check.h"
#include "tools/bench/bench_support.h"
#include "tools/bench/sample_rows.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
    const long units = argc > 1 ? std::atol(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    if (units <= 0 || runs <= 0) {
        std::fprintf(stderr, "usage: vo-bench-checks [UNITS [RUNS]]\n");
        return 2;
    }
    const auto rows = bench::sampleRows(static_cast<int>(units));
    std::vector<records::UnitTexts> all;
    all.reserve(static_cast<std::size_t>(units));
    for (int r = 0; r < rows.size(); ++r) all.push_back(records::textsOf(rows.cells(r)));
    const checks::RegionalFigures figures = bench::officeFigures();

    std::vector<checks::Summary> summaries(all.size());
    std::size_t listed = 0;
    const auto time = [&](const char* what, auto checkUnit) {
        std::vector<double> times, cpuTimes;
        for (int run = 0; run < runs; ++run) {
            const auto t0 = Clock::now();
            const double c0 = bench::processorSeconds() * 1e3;
            for (std::size_t i = 0; i < all.size(); ++i) summaries[i] = checks::summarize(checkUnit(i));
            listed = checks::worstFirst(summaries).size();
            cpuTimes.push_back(bench::processorSeconds() * 1e3 - c0);
            times.push_back(milliseconds(t0, Clock::now()));
        }
        std::sort(times.begin(), times.end());
        std::sort(cpuTimes.begin(), cpuTimes.end());
        std::printf("%-22s best %6.1f ms median %6.1f ms (%4.0f ns a unit); processor time best %6.1f ms median %6.1f ms\n",
                    what, times.front(), times[times.size() / 2], times.front() * 1e6 / static_cast<double>(units),
                    cpuTimes.front(), cpuTimes[cpuTimes.size() / 2]);
    };
    std::printf("units %ld, runs %d\n", units, runs);
    time("the list's rows", [&](std::size_t i) { return checks::check(rows.cells(static_cast<int>(i)), figures); });
    time("arrays of 71 strings", [&](std::size_t i) { return checks::check(all[i], figures); });

    // What the units hold, for the record: one more pass, outside the timing.
    std::map<std::string, int> byRule;
    int levels[3] = {};
    for (const auto& u : all) {
        const checks::Findings f = checks::check(u, figures);
        ++levels[static_cast<int>(checks::summarize(f).level())];
        for (const checks::Finding& finding : f.list) ++byRule[finding.rule->id];
    }
    std::printf("no findings %d, information only %d, attention %d; listed by the filter %zu\n", levels[0], levels[1],
                levels[2], listed);
    for (const auto& [id, n] : byRule) std::printf("  %-4s %d\n", id.c_str(), n);
    return 0;
}
