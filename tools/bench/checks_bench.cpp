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

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

#include "checks/check.h"
#include "tools/sampledb/sample_units.h"
#include "units/record_rows.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The processor time of this thread, in ms: on a busy machine the wall
// clock also counts the time other programs had the processor.
double cpuMilliseconds() {
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    return (static_cast<double>(user.dwLowDateTime) + static_cast<double>(user.dwHighDateTime) * 4294967296.0) / 1e4;
#else
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const long units = argc > 1 ? std::atol(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    if (units <= 0 || runs <= 0) {
        std::fprintf(stderr, "usage: vo-bench-checks [UNITS [RUNS]]\n");
        return 2;
    }
    sampledb::UnitMaker maker;
    std::vector<records::UnitTexts> all(static_cast<std::size_t>(units));
    for (auto& u : all) u = maker.next();
    units::RecordRows rows;
    rows.reserve(all.size());
    for (const auto& u : all) {
        units::RecordRows::Builder row(rows, 0);
        for (const std::string& text : u) row.add(text);
        row.finish();
    }
    const checks::RegionalFigures figures{2690, 24, 1.5};

    std::vector<checks::Summary> summaries(all.size());
    std::size_t listed = 0;
    const auto time = [&](const char* what, auto checkUnit) {
        std::vector<double> times, cpuTimes;
        for (int run = 0; run < runs; ++run) {
            const auto t0 = Clock::now();
            const double c0 = cpuMilliseconds();
            for (std::size_t i = 0; i < all.size(); ++i) summaries[i] = checks::summarize(checkUnit(i));
            listed = checks::worstFirst(summaries).size();
            cpuTimes.push_back(cpuMilliseconds() - c0);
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
