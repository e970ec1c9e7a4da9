// A query's rows that close themselves: the result of one statement, walked
// forward, closed when the object goes (also on an early return).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "records/connection.h"
#include "records/schema.h"
#include "records/sql_text.h"

namespace records {

class Result {
public:
    Result() = default;
    // Runs the query; a failed one reads as a result without rows.
    Result(Connection& db, const std::string& statement, const Params& params = {})
        : db_(&db), h_(db.query(statement, params)) {}
    Result(Connection& db, const Statement& s) : Result(db, s.text, s.params) {}
    Result(Result&& o) noexcept : db_(o.db_), h_(std::exchange(o.h_, 0)) {}
    Result& operator=(Result&& o) noexcept {
        if (this != &o) {
            close();
            db_ = o.db_;
            h_ = std::exchange(o.h_, 0);
        }
        return *this;
    }
    ~Result() { close(); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    // Whether the query ran (a result may still hold no rows).
    bool ran() const { return h_ != 0; }
    Connection::Handle handle() const { return h_; }
    bool atEnd() const { return !db_ || db_->atEnd(h_); }
    // Whether the query failed or its rows ended in an error.
    bool failed() const { return !db_ || db_->failed(h_); }
    void first() {
        if (db_) db_->moveFirst(h_);
    }
    void next() {
        if (db_) db_->moveNext(h_);
    }
    int column(std::string_view name) const { return db_ ? db_->columnIndex(h_, name) : -1; }
    FieldValue read(int column) { return db_ ? db_->readField(h_, column) : FieldValue{std::string()}; }
    FieldValue read(std::string_view name) { return read(column(name)); }
    std::string_view text(int column, std::string& scratch) {
        return db_ ? db_->textView(h_, column, scratch) : std::string_view();
    }
    int columnChars(int column) const { return db_ ? db_->columnChars(h_, column) : 0; }
    // The 71 field texts of the current row, found by their names.
    UnitTexts unitTexts() {
        UnitTexts u;
        std::string scratch;
        for (std::size_t k = 0; k < u.size(); ++k) u[k] = std::string(text(column(kFields[k].name), scratch));
        return u;
    }
    void close() {
        if (db_ && h_) db_->closeResult(h_);
        h_ = 0;
    }

private:
    Connection* db_ = nullptr;
    Connection::Handle h_ = 0;
};

}  // namespace records
