// Why an ODBC call failed, told where a developer or an administrator can see
// it: the driver's diagnostic records go to the debugger output on Windows
// (OutputDebugString; DebugView shows them on a user's machine), so a first
// run against a real driver says what it refused. The connection keeps the
// failure of its last call (failure.h) for the windows to tell the user.
#pragma once

#include <functional>
#include <string>

#include "records/failure.h"
#include "records/odbc.h"

namespace records::odbc {

// Every diagnostic record of the handle, one line each:
// "<call>: [<SQLSTATE>] (<native>) <message>".
std::string diagnostics(const char* call, SQLSMALLINT handleType, SQLHANDLE handle);

// The handle's first record that is more than a warning (SQLSTATE class
// 01), else its first record; an empty failure when there is none.
Failure failureOf(SQLSMALLINT handleType, SQLHANDLE handle);

// Sends diagnostics(...) to the sink; returns whether `r` succeeded, so a
// call reads `if (!checked(SQLExecute(h), "SQLExecute", SQL_HANDLE_STMT, h))`.
bool checked(SQLRETURN r, const char* call, SQLSMALLINT handleType, SQLHANDLE handle);

// Gives up on a statement that failed in `call`: reports its diagnostics
// (none when `call` is null: the failing step reported them), cancels and
// frees it, and returns why it failed.
Failure abandon(const char* call, Stmt& stmt);

// Where the lines go: the debugger output on Windows, nowhere natively.
// Tests and tools may set their own sink; an empty one restores the default.
void setDiagnosticSink(std::function<void(const std::string&)> sink);
void report(const std::string& text);

}  // namespace records::odbc
