// A query's rows, owned: the result of one statement, walked forward, its
// cursor closed when the object goes (also on an early return). The
// connection ends the rows of every open result when it closes or connects
// again; such a result reads as failed from then on.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "records/connection.h"
#include "records/field_value.h"
#include "records/result_set.h"
#include "records/schema.h"
#include "records/sql_text.h"

namespace records {

struct UnitColumns;

class Result {
public:
    Result() = default;
    // Runs the query; a failed one reads as a result without rows.
    Result(Connection& db, const std::string& statement, const Params& params = {});
    Result(Connection& db, const Statement& s) : Result(db, s.text, s.params) {}
    Result(Result&& o) noexcept = default;
    Result& operator=(Result&& o) noexcept;
    ~Result() { close(); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    // Whether the query ran (a result may still hold no rows).
    bool ran() const { return rows_ != nullptr; }
    bool atEnd() const { return !rows_ || rows_->atEnd(); }
    // Whether the query failed or its rows ended in an error.
    bool failed() const { return !rows_ || rows_->failed(); }
    // Why, when it failed.
    const Failure& failure() const { return rows_ ? rows_->failure() : failure_; }
    void first() { step(&ResultSet::moveFirst); }
    void next() { step(&ResultSet::moveNext); }

    // For readers of many rows: find a column once, then read it by position.
    // -1 when the result has no column of that name (reading it gives the empty text).
    int column(std::string_view name) const { return rows_ ? rows_->columnIndex(name) : -1; }
    FieldValue read(int column) { return rows_ ? rows_->value(column) : FieldValue{std::string()}; }
    FieldValue read(std::string_view name) { return read(column(name)); }
    // The column's text form (the empty text for NULL or no such column): a
    // view of the driver's buffer when it holds the value whole, else of
    // `scratch`, which gets the text. Valid until the next move or read.
    std::string_view text(int column, std::string& scratch) {
        return rows_ ? rows_->textView(column, scratch) : std::string_view();
    }
    // Appends the column's text form to `out` without building a value;
    // false when the column does not hold text (its text form is appended all the same).
    bool appendText(int column, std::string& out) { return rows_ ? rows_->appendText(column, out) : true; }
    // Characters a character column holds as the driver describes it; 0 for
    // long text, other types and unknown columns.
    int columnChars(int column) const { return rows_ ? rows_->columnChars(column) : 0; }
    // The 71 field texts of the current row, found by their names; a reader
    // of many rows finds the columns once and passes them.
    UnitTexts unitTexts();
    UnitTexts unitTexts(const UnitColumns& columns);
    void close();

private:
    // A move that ends the rows in an error makes it the connection's failure.
    void step(void (ResultSet::*move)());

    Connection* db_ = nullptr;
    std::unique_ptr<ResultSet> rows_;
    Failure failure_;  // why the query failed
};

// Where a result of the unit table holds the record number and each field,
// looked up once per result, not once per value read.
struct UnitColumns {
    explicit UnitColumns(const Result& result);
    int id;
    std::array<int, kFieldCount> fields;
};

}  // namespace records
