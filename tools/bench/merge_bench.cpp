// vo-bench-merge OFFICE WORK: a merge of an exchanged file of 10,000 units
// into a copy of the office database OFFICE (the benchmarks' 100,000 sample
// units), made in the folder WORK: the office's units read, the file written
// as a part (5,000 of the office's units changed, 5,000 new) and read back,
// the comparison (best of 5), the copy of the database, and the 10,000
// changes applied in one transaction. Prints one line a step, in seconds.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "merge/apply.h"
#include "merge/exchange_file.h"
#include "merge/part.h"
#include "merge/plan.h"
#include "tools/bench/bench_support.h"
#include "tools/sampledb/sample_units.h"
#include "units/listing.h"

namespace {

// Half the file: units of the office with their phone changed; the other half new.
units::RecordRows exchangedUnits(const units::RecordRows& office, int units) {
    units::RecordRows file;
    sampledb::UnitMaker maker(777);
    const int step = office.size() / (units / 2);
    for (int i = 0; i < units; ++i) {
        const int r = file.append(0);
        if (i % 2 == 0) {
            const int from = (i / 2) * step;
            for (int k = 0; k < file.kColumns; ++k) file.setText(r, k, office.text(from, k));
            file.setText(r, 7, "0999-" + std::to_string(i));
        } else {
            records::UnitTexts u = maker.next();
            u[0] = "NEW" + std::to_string(i);  // a registration number no office unit has
            for (int k = 0; k < file.kColumns; ++k) file.setText(r, k, u[static_cast<std::size_t>(k)]);
        }
    }
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vo-bench-merge OFFICE WORK\n");
        return 2;
    }
    const std::string work = argv[2];
    const char sep = merge::separatorOf(work);
    const std::string database = work + sep + "Database1.mdb", part = work + sep + "part.mdb";
    merge::Files& files = merge::systemFiles();
    files.remove(database);
    files.remove(part);
    if (!files.copy(argv[1], database)) {
        std::fprintf(stderr, "cannot copy %s to %s\n", argv[1], database.c_str());
        return 1;
    }
    records::Connection office;
    if (!office.open(database)) return 1;

    units::RecordRows officeRows, fileRows, readBack;
    std::printf("read office: %.3f s\n", bench::seconds([&] { units::readUnits(office, records::listingStatement(), officeRows); }));
    fileRows = exchangedUnits(officeRows, 10000);
    merge::PartOutcome written;
    std::printf("write part: %.3f s\n", bench::seconds([&] { written = merge::writePart(part, fileRows, files); }));
    if (written.kind != merge::PartOutcome::Kind::Written) return 1;
    merge::ExchangeRead read;
    std::printf("read file: %.3f s\n", bench::seconds([&] { read = merge::readExchangeFile(part, database, files, readBack); }));
    if (read.kind != merge::ExchangeRead::Kind::Read) return 1;

    std::vector<merge::Comparison> plan;
    double best = 1e9;
    for (int i = 0; i < 5; ++i) best = std::min(best, bench::seconds([&] { plan = merge::compare(officeRows, readBack); }));
    const int added = merge::decideAll(plan, merge::Match::New, merge::Choice::Add);
    const int taken = merge::decideAll(plan, merge::Match::Different, merge::Choice::Take);
    std::printf("compare %d units with %d: %.3f s (best of 5; %d new, %d different)\n", readBack.size(),
                officeRows.size(), best, added, taken);

    const std::time_t now = std::time(nullptr);
    merge::BackupOutcome backup;
    std::printf("copy: %.3f s\n", bench::seconds([&] { backup = merge::backUp(office, database, files, *std::localtime(&now)); }));
    if (!backup.made || !backup.reopened) return 1;
    merge::ApplyOutcome applied;
    std::printf("apply %d changes: %.3f s\n", added + taken,
                bench::seconds([&] { applied = merge::apply(office, officeRows, readBack, plan); }));
    files.remove(backup.path);
    if (applied.kind != merge::ApplyOutcome::Kind::Applied) {
        std::fprintf(stderr, "%s\n", merge::message(applied, readBack).c_str());
        return 1;
    }
    std::printf("peak memory: %.0f MB\n", bench::peakMegabytes());
    return 0;
}
