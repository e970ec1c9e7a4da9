#include "records/diagnostics.h"

#include <utility>

namespace records::odbc {

namespace {

std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}

}  // namespace

std::string diagnostics(const char* call, SQLSMALLINT handleType, SQLHANDLE handle) {
    std::string out;
    for (SQLSMALLINT i = 1; handle; ++i) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR text[1024] = {};
        SQLSMALLINT len = 0;
        const SQLRETURN r = SQLGetDiagRec(handleType, handle, i, state, &native, text, sizeof text, &len);
        if (r != SQL_SUCCESS && r != SQL_SUCCESS_WITH_INFO) break;
        out += std::string(call) + ": [" + reinterpret_cast<const char*>(state) + "] (" + std::to_string(native) +
               ") " + reinterpret_cast<const char*>(text) + "\n";
    }
    if (out.empty()) out = std::string(call) + ": failed without a diagnostic record\n";
    return out;
}

Failure failureOf(SQLSMALLINT handleType, SQLHANDLE handle) {
    Failure first;
    for (SQLSMALLINT i = 1; handle; ++i) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR text[1024] = {};
        SQLSMALLINT len = 0;
        const SQLRETURN r = SQLGetDiagRec(handleType, handle, i, state, &native, text, sizeof text, &len);
        if (r != SQL_SUCCESS && r != SQL_SUCCESS_WITH_INFO) break;
        Failure f{reinterpret_cast<const char*>(state), static_cast<std::int32_t>(native),
                  reinterpret_cast<const char*>(text)};
        // A driver manager may put a warning first (unixODBC's "Can't open
        // lib" before the IM002 that says why the connection failed).
        if (f.state.compare(0, 2, "01") != 0) return f;
        if (first.empty()) first = std::move(f);
    }
    return first;
}

bool checked(SQLRETURN r, const char* call, SQLSMALLINT handleType, SQLHANDLE handle) {
    if (ok(r)) return true;
    if (r != SQL_NO_DATA) report(diagnostics(call, handleType, handle));
    return false;
}

Failure abandon(const char* call, Stmt& stmt) {
    if (call) report(diagnostics(call, SQL_HANDLE_STMT, stmt.get()));
    Failure why = failureOf(SQL_HANDLE_STMT, stmt.get());
    cancelAndFree(stmt);
    return why;
}

void setDiagnosticSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

void report(const std::string& text) {
    if (sink()) {
        sink()(text);
        return;
    }
#ifdef _WIN32
    OutputDebugStringA(("vo: " + text).c_str());
#endif
}

}  // namespace records::odbc
