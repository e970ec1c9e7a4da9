// Sending a part of the office: the units listed (after a search, say)
// written to a new database file, made through the Access driver as the
// installer makes the program's own, for upload to a colleague.
#pragma once

#include <functional>
#include <string>

#include "merge/apply.h"
#include "merge/files.h"
#include "units/record_rows.h"

namespace merge {

struct PartOutcome {
    enum class Kind {
        Written,  // the file holds every unit
        Exists,   // a file of that name is there already: it is left alone
        NotMade,  // the driver could not make the file (`why` holds its reasons)
        TooLong,  // `tooLong` lists the values the file's columns do not hold
        Stopped,  // told to stop
        Failed,   // the driver refused the table or a unit
    };
    Kind kind = Kind::Failed;
    int written = 0;
    std::string why;
    std::vector<TooLongValue> tooLong;  // fileRow: the row of `units`
};

// Makes the file at `path` with the unit table and inserts every row of
// `units`, in their order, in one transaction (the file numbers them anew).
// Whatever fails on the way removes the file again. `progress` runs after
// each unit; false stops.
PartOutcome writePart(const std::string& path, const units::RecordRows& units, Files& files,
                      const std::function<bool(int done, int total)>& progress = {});

std::string message(const PartOutcome& o, const std::string& path, const units::RecordRows& units);

}  // namespace merge
