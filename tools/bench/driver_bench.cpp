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
    SQLHSTMT st = SQL_NULL_HSTMT;
    if (!records::odbc::ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st))) return fail("SQLAllocHandle");
    SQLULEN fetched = 0;
    SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kRows), 0);
    SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    const auto t0 = std::chrono::steady_clock::now();
    if (!records::odbc::ok(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS)))
        return fail("SQLExecDirect");
    SQLSMALLINT columns = 0;
    SQLNumResultCols(st, &columns);
    std::vector<char> data(static_cast<std::size_t>(columns) * kRows * kWidth);
    std::vector<SQLLEN> ind(static_cast<std::size_t>(columns) * kRows);
    for (SQLSMALLINT c = 0; c < columns; ++c)
        SQLBindCol(st, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, &data[c * kRows * kWidth], kWidth, &ind[c * kRows]);
    long rows = 0;
    long long bytes = 0;
    SQLRETURN r;
    while (records::odbc::ok(r = SQLFetch(st))) {
        rows += static_cast<long>(fetched);
        for (SQLLEN n : ind) bytes += n > 0 ? n : 0;  // touch every length, as a reader would
    }
    const auto t1 = std::chrono::steady_clock::now();
    if (r != SQL_NO_DATA) return fail("SQLFetch");
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    std::printf("rows %ld seconds %.3f peak_mb %.1f bytes %lld\n", rows,
                std::chrono::duration<double>(t1 - t0).count(), bench::peakMegabytes(), bytes);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vo-bench-driver CONNECTION\n");
        return 2;
    }
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    std::string text = argv[1];
    if (!records::odbc::ok(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr,
                                            0, nullptr, SQL_DRIVER_NOPROMPT)))
        return fail("SQLDriverConnect") ? 0 : 1;
    const bool done = run(dbc, records::listingStatement());
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return done ? 0 : 1;
}
