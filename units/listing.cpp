#include "units/listing.h"

#include "records/result.h"

namespace units {

UnitColumns::UnitColumns(const records::Result& result) : id(result.column(records::kIdColumn)) {
    for (std::size_t k = 0; k < fields.size(); ++k) fields[k] = result.column(records::kFields[k].name);
}

void appendUnit(records::Result& result, const UnitColumns& columns, RecordRows& rows, std::string& scratch) {
    RecordRows::Builder row(rows, records::recordNumber(result.read(columns.id)));
    for (int column : columns.fields) row.add(result.text(column, scratch));
    row.finish();
}

ListingOutcome readUnits(records::Connection& db, const records::Statement& statement, RecordRows& rows,
                         const std::function<bool()>& betweenRows) {
    ListingOutcome out;
    records::Result result(db, statement);
    result.first();
    const UnitColumns columns(result);
    std::string scratch;
    while (!result.atEnd()) {
        appendUnit(result, columns, rows, scratch);
        ++out.rowsRead;
        result.next();
        if (betweenRows && !betweenRows()) {
            out.stopped = true;
            return out;
        }
    }
    out.failed = result.failed();
    if (out.failed) out.failure = result.failure();
    return out;
}

}  // namespace units
