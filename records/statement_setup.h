// What every statement gets before it runs: the query time-out where the
// driver takes one, and the values bound to its "?" markers.
#pragma once

#include <vector>

#include "records/odbc.h"
#include "records/sql_text.h"

namespace records {

// One per connection. The Access driver does not support a query time-out
// (it answers "driver not capable"); that is no failure: statements then run
// without one, and the option is not asked for again on that connection.
class StatementSetup {
public:
    explicit StatementSetup(SQLULEN timeoutSeconds) : timeoutSeconds_(timeoutSeconds) {}
    void applyTimeout(SQLHSTMT h);

private:
    SQLULEN timeoutSeconds_;
    bool timeoutRefused_ = false;
};

// Binds `params` to the markers of the statement `h`, in order: a character
// value as SQL_VARCHAR, long text as SQL_LONGVARCHAR, both from GBK bytes;
// bytes as SQL_LONGVARBINARY.
// The texts are read where they stand when the statement runs: `params`
// must outlive that, and so must this object, which holds their lengths.
class BoundParams {
public:
    bool bind(SQLHSTMT h, const Params& params);

private:
    std::vector<SQLLEN> lengths_;
};

}  // namespace records
