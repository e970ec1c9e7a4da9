#include "units/listing.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <unordered_set>

#include "records/result.h"

namespace units {

void appendUnit(records::Result& result, const records::UnitColumns& columns, RecordRows& rows, std::string& scratch) {
    RecordRows::Builder row(rows, records::recordNumber(result.read(columns.id)));
    for (int column : columns.fields) row.add(result.text(column, scratch));
    row.finish();
}

ListingOutcome readUnits(records::Connection& db, const records::Statement& statement, RecordRows& rows,
                         const std::function<bool()>& betweenRows) {
    ListingOutcome out;
    records::Result result(db, statement);
    result.first();
    const records::UnitColumns columns(result);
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

ListingOutcome readNumbered(records::Connection& db, const std::vector<std::int32_t>& numbers, RecordRows& rows) {
    std::vector<std::int32_t> wanted;
    std::unordered_set<std::int32_t> seen;
    for (std::int32_t n : numbers)
        if (n != 0 && seen.insert(n).second) wanted.push_back(n);
    ListingOutcome out;
    const int before = rows.size();
    for (std::size_t at = 0; at < wanted.size(); at += kNumbersAStatement) {
        const std::vector<std::int32_t> part(wanted.begin() + static_cast<std::ptrdiff_t>(at),
                                             wanted.begin() + static_cast<std::ptrdiff_t>(std::min(at + kNumbersAStatement, wanted.size())));
        const ListingOutcome read = readUnits(db, records::unitsStatement(part), rows);
        out.rowsRead += read.rowsRead;
        if (read.failed) {
            out.failed = true;
            break;
        }
    }
    // The rows read, put in the order the numbers were given.
    std::unordered_map<std::int32_t, int> rowOf;
    for (int r = before; r < rows.size(); ++r) rowOf.emplace(rows.recordNumber(r), r);
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(rows.size()));
    for (int r = 0; r < before; ++r) order.push_back(r);
    for (std::int32_t n : wanted)
        if (const auto found = rowOf.find(n); found != rowOf.end()) order.push_back(found->second);
    rows.reorder(order);
    return out;
}

}  // namespace units
