// Reading a keyword search into the record list's rows: the search's
// statements run side by side on the one connection, each in the order of
// the record number, and their rows are merged as they come.
#pragma once

#include <functional>

#include "records/connection.h"
#include "records/keyword_search.h"
#include "units/listing.h"
#include "units/record_rows.h"

namespace units {

// Appends every unit the search finds, once, in the order of the record
// number; a search that is not exact lists only the units that hold the
// keyword. `betweenRows` runs after every row appended, as for readUnits(),
// and stops the reading when it returns false.
ListingOutcome readSearch(records::Connection& db, const records::Search& search, RecordRows& rows,
                          const std::function<bool()>& betweenRows = {});

}  // namespace units
