// Reading an exchanged database file (a colleague's, downloaded into the MDB
// folder) through the program's own driver, on a connection of its own that
// is closed again before the reading returns: its units, or why not. The
// office's database is never touched.
#pragma once

#include <functional>
#include <string>

#include "merge/files.h"
#include "units/record_rows.h"

namespace merge {

struct ExchangeRead {
    enum class Kind {
        Read,          // the rows hold every unit of the file
        Stopped,       // told to stop between two rows
        Missing,       // there is no file of that name
        OwnDatabase,   // it is the program's own database, by this path or another
        Locked,        // another program holds it
        NotADatabase,  // the driver cannot open it as a database
        NoUnitTable,   // a database without the unit table
        OtherShape,    // a unit table without one of the program's columns
        Failed,        // the reading ended in an error
    };
    Kind kind = Kind::Failed;
    std::string column;  // OtherShape: the first column missing
};

// Reads every unit of the file at `path` into `units` (emptied first; left
// empty unless the whole file was read). `ownDatabase` is the path of the
// program's own database file, empty when the office's database is not a
// file. `betweenRows` runs after each row read and stops the reading when it
// returns false.
ExchangeRead readExchangeFile(const std::string& path, const std::string& ownDatabase, Files& files,
                              units::RecordRows& units, const std::function<bool()>& betweenRows = {});

// What the user is told; empty for Read.
std::string message(const ExchangeRead& r, const std::string& path);

}  // namespace merge
