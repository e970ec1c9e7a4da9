// ODBC includes for both builds (odbc32 on Windows, unixODBC natively) and
// owning wrappers for the handles. Only ANSI, unsuffixed entry points are
// called: Wine's odbc32 has no A-suffixed SQLDriverConnectA.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include <memory>

#include "base/owner.h"

namespace records::odbc {

inline bool ok(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

// The environment is shared by every connection of the process and freed with the last one.
class Environment {
public:
    static std::shared_ptr<Environment> acquire();
    ~Environment();
    SQLHENV get() const { return env_; }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    explicit Environment(SQLHENV env) : env_(env) {}
    SQLHENV env_;
};

// A connection handle; once connected it is disconnected before it is freed
// (a handle that failed to connect is freed with release() and SQLFreeConnect).
inline void disconnectAndFree(SQLHDBC h) {
    SQLDisconnect(h);
    SQLFreeConnect(h);
}
using Dbc = base::Scoped<SQLHDBC, disconnectAndFree>;

inline void freeStatement(SQLHSTMT h) { SQLFreeStmt(h, SQL_DROP); }
using Stmt = base::Scoped<SQLHSTMT, freeStatement>;

// Cancels whatever still runs on the statement before freeing it.
inline void cancelAndFree(Stmt& stmt) {
    if (stmt) SQLCancel(stmt.get());
    stmt.reset();
}

}  // namespace records::odbc
