// Applying a merge plan to the office's database: first the checks that need
// nothing written, then (for an Access file) the copy of the database, then
// every change in one transaction. Whatever stops it on the way leaves the
// database as it was.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "merge/backup.h"
#include "merge/compare.h"
#include "merge/files.h"
#include "records/connection.h"

namespace units {
class UnitStore;
}

namespace merge {

// A value longer than the office's column for it holds, or a unit larger
// than a record holds (`field` 0; `limit` the record's characters).
struct TooLongValue {
    int fileRow = 0;
    int field = 0;  // 1..71, 0 for the record as a whole
    int limit = 0;  // characters the column (or the record) holds
};

struct ApplyOutcome {
    enum class Kind {
        Applied,     // every change is stored
        Nothing,     // the plan adds and takes nothing
        SameTarget,  // the file's units `fileRow` and `otherRow` are both to go into one office unit
        TooLong,     // `tooLong` lists every value (or unit) the office's database does not hold
        NoBackup,    // the copy of the database could not be made
        Changed,     // the office's unit `officeNumber` was changed or deleted since it was compared
        Stopped,     // told to stop
        Failed,      // the database refused a change, or the connection failed
    };
    Kind kind = Kind::Failed;
    int added = 0;  // Applied: units added and units taken
    int taken = 0;
    std::vector<TooLongValue> tooLong;
    int fileRow = -1;
    int otherRow = -1;
    std::int32_t officeNumber = 0;
    BackupOutcome backup;  // the copy, when one was made or tried
};

struct ApplyOptions {
    // The office's database file, copied before the first change (backup.h);
    // empty when the office's database is not a file (a server).
    std::string databaseFile;
    Files* files = nullptr;  // for the copy; the system's when null
    std::tm now{};           // names the copy
    // Runs after each change; false stops the merge and undoes what it did.
    std::function<bool(int done, int total)> progress;
};

// Adds the units chosen Add (the database numbers them) and writes the values
// of those chosen Take into their office units, each value checked against
// the office's column as the add and edit forms check it. A unit taken into
// is read again inside the transaction: when it no longer holds what was
// compared (nor already the file's values), nothing is written. Nothing else
// may use the connection until this returns (a save would end the
// transaction), and whatever reads rows from it stops first (the Access
// driver's commit closes every result of the connection, and the connection
// lets go of the database for the copy).
ApplyOutcome apply(records::Connection& office, const units::RecordRows& officeUnits, const units::RecordRows& fileUnits,
                   const std::vector<Comparison>& plan, const ApplyOptions& options = {});

// Whether `values` are more than the columns `limits` describes hold, or
// than a record holds (a unit `stored` holds now may stay as large as it
// is), as the add and edit forms measure them; `v` then says what.
bool tooLong(units::UnitStore& limits, const records::UnitTexts& values, const records::UnitTexts* stored,
             TooLongValue& v);

// What is too long in a refused unit of the file, in the user's words.
std::string tooLongText(const TooLongValue& v, const units::RecordRows& fileUnits);

// What the user is told, units named by the file's rows.
std::string message(const ApplyOutcome& o, const units::RecordRows& fileUnits);

}  // namespace merge
