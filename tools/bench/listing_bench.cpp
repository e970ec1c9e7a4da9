// vo-bench-listing DB [--search KEYWORD] [--by-name]: times reading every
// unit (or a search's result) through the connection into the record list's
// rows, and reports the peak memory of the process. --by-name reads the 72
// fields of every row by name, as plain callers of the connection do;
// --print-statement prints the statement instead of running it.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "records/result.h"
#include "records/sql_text.h"
#include "tools/bench/bench_support.h"
#include "units/listing.h"

namespace {

std::string withValues(const records::Statement& s) {
    std::string out;
    std::size_t next = 0;
    for (char c : s.text) {
        if (c != '?' || next >= s.params.size()) {
            out += c;
            continue;
        }
        out += '\'';
        for (char v : s.params[next++].text) out += v == '\'' ? std::string("''") : std::string(1, v);
        out += '\'';
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vo-bench-listing DB [--search KEYWORD]\n");
        return 2;
    }
    records::Statement statement = records::listingStatement();
    bool byName = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--search") == 0 && i + 1 < argc) statement = records::searchStatement(argv[++i]);
        if (std::strcmp(argv[i], "--by-name") == 0) byName = true;
        if (std::strcmp(argv[i], "--print-statement") == 0) {
            // For the sqlite3 command line: the values in place of their markers.
            const std::string text = withValues(statement);
            std::fwrite(text.data(), 1, text.size(), stdout);
            return 0;
        }
    }
    records::Connection db;
    if (!db.openWith(bench::connectionFor(argv[1]))) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    const double before = bench::peakMegabytes();
    units::RecordRows rows;
    const auto t0 = std::chrono::steady_clock::now();
    int read = 0;
    if (byName) {
        records::Result r(db, statement);  // read field by field, by name
        std::size_t bytes = 0;
        for (r.first(); !r.atEnd(); r.next(), ++read) {
            bytes += static_cast<std::size_t>(records::recordNumber(r.read(records::kIdColumn)) & 1);
            for (const auto& f : records::kFields) bytes += records::textForm(r.read(f.name)).size();
        }
        std::printf("bytes %zu\n", bytes);
    } else {
        read = units::readUnits(db, statement, rows).rowsRead;
    }
    const auto t1 = std::chrono::steady_clock::now();
    std::printf("rows %d seconds %.3f peak_mb %.1f (%.1f before reading)\n", read,
                std::chrono::duration<double>(t1 - t0).count(), bench::peakMegabytes(), before);
    return 0;
}
