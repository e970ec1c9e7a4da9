// One open query: a static, read-only cursor walked forward. Rows come in
// blocks into bound buffers when every column has a bounded size; otherwise
// one row at a time, each value read with SQLGetData.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/failure.h"
#include "records/field_value.h"
#include "records/odbc.h"
#include "records/sql_text.h"
#include "records/statement_setup.h"

namespace records {

enum class ColumnKind { Text, Int32, Int16, Int8, Bool, Float, Double, Bytes };

class ResultSet {
public:
    // Runs `sql` with `params` bound to its markers on a static, read-only
    // cursor; nullptr when the driver refuses any step, with why in `failure`.
    static std::unique_ptr<ResultSet> open(SQLHDBC dbc, const std::string& sql, const Params& params,
                                           StatementSetup& setup, Failure& failure);

    // Open stands on the first row already: the first move there fetches nothing.
    void moveFirst() {
        if (!std::exchange(fresh_, false)) fetch(SQL_FETCH_FIRST);
    }
    void moveNext() {
        fresh_ = false;
        if (atEnd_) return;
        if (++pos_ < fetched_) {
            forgetRow();
            return;
        }
        fetch(SQL_FETCH_NEXT);
    }
    bool atEnd() const { return atEnd_; }
    // Whether the rows ended in an error (a lost connection, a cancelled
    // statement) rather than after the last row; `failure` tells why.
    bool failed() const { return !failure_.empty(); }
    const Failure& failure() const { return failure_; }
    // Frees the cursor when the connection closes or connects again: the
    // rows read as ended in an error, without columns, from then on.
    void end();
    bool ended() const { return !stmt_; }

    int columnIndex(std::string_view name) const {
        for (std::size_t i = 0; i < cols_.size(); ++i)
            if (cols_[i].name == name) return static_cast<int>(i);
        return -1;
    }
    FieldValue value(int col);
    bool appendText(int col, std::string& out);
    std::string_view textView(int col, std::string& scratch);
    // Characters the column holds as the driver describes it; 0 for a long
    // or non-character column, whose length the program does not check.
    int columnChars(int col) const;

private:
    struct Column {
        std::string name;
        ColumnKind kind = ColumnKind::Text;
        SQLSMALLINT sqlType = SQL_VARCHAR;
        SQLSMALLINT cType = SQL_C_CHAR;
        SQLULEN size = 0;
        std::size_t width = 0;  // bytes a row in the bound buffer
        std::vector<char> data;
        std::vector<SQLLEN> ind;
    };

    bool describe();
    bool bind();
    void fetch(SQLUSMALLINT orientation, SQLLEN row = 0);
    bool readLong(SQLUSMALLINT col, SQLSMALLINT cType, std::string& out);
    void refetchCurrentRowAlone();
    const FieldValue& loaded(int col);
    void loadAll();
    void loadOversized();
    bool fits(const Column& c) const;
    std::string_view boundText(const Column& c) const;
    static std::size_t textLength(const char* p, std::size_t reported);
    // Whether row_ holds the column's value for the current row.
    bool inRowNow(int col) const { return rowLoaded_ && inRow_[static_cast<std::size_t>(col)]; }
    void forgetRow() {
        if (rowLoaded_) std::fill(inRow_.begin(), inRow_.end(), false);
        rowLoaded_ = false;
    }
    bool validColumn(int col) const { return !atEnd_ && col >= 0 && static_cast<std::size_t>(col) < cols_.size(); }

    Params params_;
    BoundParams boundParams_;
    odbc::Stmt stmt_;  // last: freed before the values bound to it
    std::vector<Column> cols_;
    bool bound_ = false;
    SQLULEN rowsetSize_ = 1;
    SQLULEN fetched_ = 0;
    SQLULEN pos_ = 0;
    SQLULEN first_ = 1;  // number of the rowset's first row in the result
    bool atEnd_ = true;
    bool fresh_ = false;  // on the rows open() fetched, untouched since
    std::vector<SQLUSMALLINT> rowStatus_;
    // Values of the current row when they are read value by value, or when a
    // bound text did not fit its buffer.
    std::vector<FieldValue> row_;
    std::vector<bool> inRow_;
    bool rowLoaded_ = false;
    Failure failure_;
};


}  // namespace records
