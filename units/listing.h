// Reading units from a query into the record list's rows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/connection.h"
#include "records/result.h"
#include "records/sql_text.h"
#include "units/record_rows.h"

namespace units {

// Appends the result's current unit: its record number as the row's item
// value, field k + 1 in column k, a field that does not hold text in its
// text form. `scratch` holds a value the driver's buffer does not hold whole.
void appendUnit(records::Result& result, const records::UnitColumns& columns, RecordRows& rows, std::string& scratch);

struct ListingOutcome {
    int rowsRead = 0;
    bool stopped = false;  // `betweenRows` asked to stop
    // The query failed, or its rows ended in an error (a lost connection, a
    // statement the server cancelled): the rows read are not all there are.
    bool failed = false;
    records::Failure failure;  // why, when it failed
};

// Appends every unit the statement returns, in the database's order: the
// record number as the row's item value, field k + 1 in column k. A field
// that does not hold text is shown in its text form. `betweenRows` runs
// after every row; when it returns false the reading stops at once and the
// rows are left alone from then on.
ListingOutcome readUnits(records::Connection& db, const records::Statement& statement, RecordRows& rows,
                         const std::function<bool()>& betweenRows = {});

// The units of these record numbers in a statement: an IN list is one
// clause of the WHERE clause, and this many numbers keep the statement far
// below the Access driver's 65,000 characters.
inline constexpr std::size_t kNumbersAStatement = 500;

// Appends the units of these record numbers, in the order given, read by
// number kNumbersAStatement at a time (the database's order within each).
// A number that no unit has (deleted meanwhile), 0 (a unit the database did
// not number for the program) or one given before lists nothing.
ListingOutcome readNumbered(records::Connection& db, const std::vector<std::int32_t>& numbers, RecordRows& rows);

}  // namespace units
