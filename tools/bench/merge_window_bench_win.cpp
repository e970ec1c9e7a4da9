// vo-bench-merge-window OFFICE PART WORK: the merge window under Wine over a
// copy of the office database OFFICE made in the folder WORK. The exchanged
// file PART is read and compared with the office's units (the file on a
// thread of its own, the office's units between the window's messages),
// every new unit added and every different one taken, and the merge
// confirmed and applied (the copy of the database, then the changes in one
// transaction). Prints each step in seconds, with the longest time the
// window's messages waited meanwhile (a timer asks every 20 ms).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "merge/files.h"
#include "merge/plan.h"
#include "tools/bench/bench_support.h"
#include "ui/merge/merge_window.h"

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point lastTick;
double longestWait = 0;

void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    const Clock::time_point now = Clock::now();
    longestWait = std::max(longestWait, std::chrono::duration<double>(now - lastTick).count());
    lastTick = now;
}

// Seconds `f` took, and (in `waited`) the longest the timer waited meanwhile.
double timed(const std::function<void()>& f, double& waited) {
    const auto t0 = Clock::now();
    lastTick = t0;
    longestWait = 0;
    f();
    tick(nullptr, 0, 0, 0);
    waited = longestWait;
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: vo-bench-merge-window OFFICE PART WORK\n");
        return 2;
    }
    bench::WindowBench scope;
    const std::string work = argv[3];
    const std::string database = work + merge::separatorOf(work) + "Database1-window.mdb";
    merge::Files& files = merge::systemFiles();
    files.remove(database);
    if (!files.copy(argv[1], database)) {
        std::fprintf(stderr, "cannot copy %s to %s\n", argv[1], database.c_str());
        return 1;
    }
    records::Connection db;
    if (!db.open(database)) return 1;
    merge_ui::Office office;
    office.db = &db;
    office.databaseFile = database;
    merge_ui::MergeWindow window(office);
    if (!window.create(nullptr)) return 1;
    ShowWindow(window.hwnd(), SW_SHOW);
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &tick);

    double readWait = 0, applyWait = 0;
    const double read = timed([&] { window.readFile(argv[2]); }, readWait);
    const int units = static_cast<int>(window.plan().size());
    if (units == 0) return 1;
    window.addAllNew();
    window.takeAllDifferent();
    const merge::PlanCounts n = merge::counts(window.plan());
    const double apply = timed([&] { window.applyPlan(); }, applyWait);
    const bool applied = window.plan().empty();  // cleared once the merge is done
    KillTimer(nullptr, timer);
    std::printf("read the file's %d units and compare: %.3f s (messages waited at most %.3f s)\n", units, read, readWait);
    std::printf("merge (%d added, %d taken): %.3f s (messages waited at most %.3f s)%s\n", n.add, n.take, apply,
                applyWait, applied ? "" : " FAILED");
    std::printf("peak memory: %.0f MB\n", bench::peakMegabytes());
    return applied ? 0 : 1;
}
