#include "units/search_listing.h"

#include <vector>

#include "records/result.h"

namespace units {

namespace {

// One statement's rows, with the record number of the row it stands on.
struct Source {
    Source(records::Connection& db, const records::Statement& s) : result(db, s), columns(result) {}
    void step(bool first) {
        first ? result.first() : result.next();
        if (!result.atEnd()) number = records::recordNumber(result.read(columns.id));
    }
    records::Result result;
    records::UnitColumns columns;
    std::int32_t number = 0;
};

}  // namespace

ListingOutcome readSearch(records::Connection& db, const records::Search& search, RecordRows& rows,
                          const std::function<bool()>& betweenRows) {
    ListingOutcome out;
    std::vector<Source> sources;
    sources.reserve(search.statements.size());
    for (const records::Statement& s : search.statements) {
        sources.emplace_back(db, s);
        sources.back().step(true);
    }
    std::string scratch;
    records::UnitTexts texts;
    for (;;) {
        // The lowest record number any statement stands on comes next.
        Source* next = nullptr;
        for (Source& s : sources)
            if (!s.result.atEnd() && (!next || s.number < next->number)) next = &s;
        if (!next) break;
        const std::int32_t number = next->number;
        bool listed = true;
        if (search.exact) {
            appendUnit(next->result, next->columns, rows, scratch);
        } else {
            for (std::size_t k = 0; k < texts.size(); ++k)
                texts[k] = std::string(next->result.text(next->columns.fields[k], scratch));
            listed = records::unitContains(search.keyword, number, texts);
            if (listed) {
                RecordRows::Builder row(rows, number);
                for (const std::string& t : texts) row.add(t);
                row.finish();
            }
        }
        // A unit several statements found is listed once.
        for (Source& s : sources)
            if (!s.result.atEnd() && s.number == number) s.step(false);
        if (!listed) continue;
        ++out.rowsRead;
        if (betweenRows && !betweenRows()) {
            out.stopped = true;
            return out;
        }
    }
    for (const Source& s : sources) {
        if (!s.result.failed() || out.failed) continue;
        out.failed = true;
        out.failure = s.result.failure();
    }
    return out;
}

}  // namespace units
