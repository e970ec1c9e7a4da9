#include "records/statement_setup.h"

#include <algorithm>

#include "base/gbk.h"
#include "records/diagnostics.h"

namespace records {

void StatementSetup::applyTimeout(SQLHSTMT h) {
    if (timeoutRefused_) return;
    const SQLRETURN r = SQLSetStmtOption(h, SQL_QUERY_TIMEOUT, timeoutSeconds_);
    if (odbc::ok(r)) return;
    timeoutRefused_ = true;
    odbc::report(odbc::diagnostics("SQLSetStmtOption(SQL_QUERY_TIMEOUT), going on without a time-out", SQL_HANDLE_STMT, h));
}

bool BoundParams::bind(SQLHSTMT h, const Params& params) {
    lengths_.assign(params.size(), 0);
    for (std::size_t i = 0; i < params.size(); ++i) {
        const Param& p = params[i];
        lengths_[i] = static_cast<SQLLEN>(p.text.size());
        // A column size of 0 is no valid size, also for the empty text.
        const SQLULEN size =
            std::max<SQLULEN>(1, p.longText || p.binary ? p.text.size() : base::gbkCharCount(p.text));
        const SQLSMALLINT cType = p.binary ? SQL_C_BINARY : SQL_C_CHAR;
        const SQLSMALLINT sqlType = p.binary ? SQL_LONGVARBINARY : p.longText ? SQL_LONGVARCHAR : SQL_VARCHAR;
        const SQLRETURN r = SQLBindParameter(h, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, cType, sqlType,
                                             size, 0, const_cast<char*>(p.text.data()), lengths_[i], &lengths_[i]);
        if (!odbc::checked(r, "SQLBindParameter", SQL_HANDLE_STMT, h)) return false;
    }
    return true;
}

}  // namespace records
