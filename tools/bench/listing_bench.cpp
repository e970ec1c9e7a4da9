// vo-bench-listing DB [--search KEYWORD] [--by-name]: times reading every
// unit (or a search's result) through the connection into the record list's
// rows, and reports the peak memory of the process. --by-name reads the 72
// fields of every row by name, as plain callers of the connection do;
// --print-statement prints the statements instead of running them, for the
// sqlite3 command line (with the GBK LIKE extension loaded), and
// --search KEYWORD --print-single-statement the one 72-term statement the
// search sent before it kept within the Access driver's limits.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "records/keyword_search.h"
#include "records/result.h"
#include "records/sql_text.h"
#include "tools/bench/bench_support.h"
#include "units/listing.h"
#include "units/search_listing.h"

namespace {

// The statement as the sqlite3 command line takes it: the values in place of
// their markers, the number's conversion as the stand-in translates it.
std::string withValues(const records::Statement& s) {
    std::string text = s.text;
    const std::string convert = std::string("{fn CONVERT(") + records::kIdColumn + ", SQL_VARCHAR)}";
    if (const auto at = text.find(convert); at != std::string::npos)
        text.replace(at, convert.size(), std::string("cast(") + records::kIdColumn + " as text)");
    std::string out;
    std::size_t next = 0;
    for (char c : text) {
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

// The search as the one statement of 72 terms it was before, the remark
// compared like the others (the record number converted, as LIKE on a
// number is refused now).
records::Statement singleSearchStatement(const std::string& keyword) {
    records::Statement s;
    s.text = std::string("select * from ") + records::kTable + " where {fn CONVERT(" + records::kIdColumn +
             ", SQL_VARCHAR)} like ?";
    for (const records::Field& f : records::kFields) s.text += " or " + records::searchName(f) + " like ?";
    s.params.assign(records::kFieldCount + 1, records::Param{"%" + keyword + "%"});
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vo-bench-listing DB [--search KEYWORD]\n");
        return 2;
    }
    std::vector<records::Statement> statements{records::Statement(records::listingStatement())};
    std::optional<records::Search> search;
    bool byName = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--search") == 0 && i + 1 < argc) {
            search = records::searchStatements(argv[++i], records::LikeDialect::Access);
            statements = search->statements;
        }
        if (std::strcmp(argv[i], "--by-name") == 0) byName = true;
        if (std::strcmp(argv[i], "--print-single-statement") == 0 && search)
            statements = {singleSearchStatement(search->keyword)};
        if (std::strncmp(argv[i], "--print", 7) == 0) {
            for (const records::Statement& s : statements) {
                const std::string text = withValues(s) + ";\n";
                std::fwrite(text.data(), 1, text.size(), stdout);
            }
            return 0;
        }
    }
    const records::Statement& statement = statements.front();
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
    } else if (search) {
        read = units::readSearch(db, *search, rows).rowsRead;
    } else {
        read = units::readUnits(db, statement, rows).rowsRead;
    }
    const auto t1 = std::chrono::steady_clock::now();
    std::printf("rows %d seconds %.3f peak_mb %.1f (%.1f before reading)\n", read,
                std::chrono::duration<double>(t1 - t0).count(), bench::peakMegabytes(), before);
    return 0;
}
