// vo-bench-driver CONNECTION: a server driver's own share of a full listing
// (CONNECTION is the server's ODBC connection text).
// Runs the listing statement on a forward-only cursor, fetches blocks of
// 100 rows into bound buffers and keeps nothing, so the time is the
// driver's (and the server's) alone: no packing, no window. It tells what
// the program could reach at best with a driver's options.
#include <chrono>
#include <cstdio>
#include <vector>

#include "records/odbc.h"
#include "records/sql_text.h"
#include "tools/bench/bench_support.h"

namespace {

constexpr SQLULEN kRows = 100;
constexpr SQLLEN kWidth = 1024;  // bytes a value: a text column holds 255 characters

bool fail(const char* what) {
    std::fprintf(stderr, "vo-bench-driver: %s failed\n", what);
    return false;
}

bool run(SQLHDBC dbc, const std::string& sql) {
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!records::odbc::ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h))) return fail("SQLAllocHandle");
    const records::odbc::Stmt st(h);
    SQLULEN fetched = 0;
    SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kRows), 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    const auto t0 = std::chrono::steady_clock::now();
    if (!records::odbc::ok(SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS)))
        return fail("SQLExecDirect");
    SQLSMALLINT columns = 0;
    SQLNumResultCols(h, &columns);
    std::vector<char> data(static_cast<std::size_t>(columns) * kRows * kWidth);
    std::vector<SQLLEN> ind(static_cast<std::size_t>(columns) * kRows);
    for (SQLSMALLINT c = 0; c < columns; ++c)
        SQLBindCol(h, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, &data[c * kRows * kWidth], kWidth, &ind[c * kRows]);
    long rows = 0;
    long long bytes = 0;
    SQLRETURN r;
    while (records::odbc::ok(r = SQLFetch(h))) {
        rows += static_cast<long>(fetched);
        for (SQLLEN n : ind) bytes += n > 0 ? n : 0;  // touch every length, as a reader would
    }
    const auto t1 = std::chrono::steady_clock::now();
    if (r != SQL_NO_DATA) return fail("SQLFetch");
    std::printf("rows %ld seconds %.3f peak_mb %.1f bytes %lld\n", rows,
                std::chrono::duration<double>(t1 - t0).count(), bench::peakMegabytes(), bytes);
    return true;
}

// An ODBC 3 environment, so that SQLFetch fetches the whole row array.
struct Environment {
    SQLHENV h = SQL_NULL_HENV;
    Environment() {
        if (records::odbc::ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h)))
            SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    }
    ~Environment() {
        if (h != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, h);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vo-bench-driver CONNECTION\n");
        return 2;
    }
    const Environment env;
    SQLHDBC h = SQL_NULL_HDBC;
    if (!records::odbc::ok(SQLAllocHandle(SQL_HANDLE_DBC, env.h, &h))) {
        fail("SQLAllocHandle");
        return 1;
    }
    records::odbc::Dbc dbc(h);
    std::string text = argv[1];
    if (!records::odbc::ok(SQLDriverConnect(h, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0,
                                            nullptr, SQL_DRIVER_NOPROMPT))) {
        fail("SQLDriverConnect");
        SQLFreeConnect(dbc.release());  // nothing to disconnect
        return 1;
    }
    return run(h, records::listingStatement()) ? 0 : 1;
}
