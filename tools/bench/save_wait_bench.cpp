// vo-bench-save-wait DB [KEYWORD]: how long a save waits while another
// program searches. One connection lists the units a search for KEYWORD
// finds (default: one every unit holds) at about the pace the main window
// lists them; meanwhile a second connection saves a change to the first
// unit. DB is an Access file or a connection text (a server's).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "records/result.h"
#include "tools/bench/bench_support.h"
#include "units/search_listing.h"
#include "units/unit_store.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

bool firstUnit(records::Connection& db, records::UnitTexts& values) {
    records::Result r(db, records::unitStatement(1));
    r.first();
    if (r.atEnd()) return false;
    values = r.unitTexts();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vo-bench-save-wait DB [KEYWORD]\n");
        return 2;
    }
    const std::string connection = bench::connectionFor(argv[1]);
    const std::string keyword = argc > 2 ? argv[2] : "@";
    records::Connection searcher, saver;
    records::UnitTexts before;
    if (!searcher.openWith(connection) || !saver.openWith(connection) || !firstUnit(saver, before)) {
        std::fprintf(stderr, "cannot open %s, or it holds no unit 1\n", argv[1]);
        return 1;
    }
    std::atomic<bool> listing{false}, done{false};
    Clock::time_point searchStart, searchEnd;
    int found = 0;
    std::thread search([&] {
        units::RecordRows rows;
        searchStart = Clock::now();
        const auto statements = records::searchStatements(keyword, records::likeDialectOf(searcher.dbmsName()));
        found = units::readSearch(searcher, statements, rows, [&] {
                    listing = true;
                    // The window lists about ten thousand rows a second.
                    if (rows.size() % 100 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    return true;
                }).rowsRead;
        searchEnd = Clock::now();
        done = true;
    });
    while (!listing && !done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    units::RecordRows rows;
    units::UnitStore store(saver, rows);
    auto after = before;
    after[7] = after[7] == "13800000000" ? "13900000000" : "13800000000";
    const auto t0 = Clock::now();
    const auto outcome = store.update(1, before, after);
    const auto t1 = Clock::now();
    const bool stillListing = !done;
    search.join();
    std::printf("save %s after %.3f s, %s; the search found %d units in %.2f s\n",
                outcome.kind == units::SaveOutcome::Kind::Saved ? "done" : "FAILED", seconds(t0, t1),
                stillListing ? "while the search still listed" : "after the search had ended", found,
                seconds(searchStart, searchEnd));
    return 0;
}
