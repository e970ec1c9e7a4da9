#include "units/listing.h"

#include <array>

#include "records/result.h"

namespace units {

ListingOutcome readUnits(records::Connection& db, const records::Statement& statement, RecordRows& rows,
                         const std::function<bool()>& betweenRows) {
    ListingOutcome out;
    records::Result result(db, statement);
    result.first();
    // Names are looked up once per result, not once per field read.
    const int idColumn = result.column(records::kIdColumn);
    std::array<int, records::kFieldCount> columns;
    for (std::size_t k = 0; k < columns.size(); ++k) columns[k] = result.column(records::kFields[k].name);
    std::string scratch;  // a field's text when the driver's buffer does not hold it whole
    while (!result.atEnd()) {
        RecordRows::Builder row(rows, records::recordNumber(result.read(idColumn)));
        for (int column : columns) row.add(result.text(column, scratch));
        row.finish();
        ++out.rowsRead;
        result.next();
        if (betweenRows && !betweenRows()) {
            out.stopped = true;
            return out;
        }
    }
    out.failed = result.failed();
    return out;
}

}  // namespace units
