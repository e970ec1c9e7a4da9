#include "records/diagnostics.h"

#include <utility>

namespace records::odbc {

namespace {

std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}

// Runs `f(state, native, text)` on each diagnostic record of the handle
// until it returns false.
template <class F>
void eachRecord(SQLSMALLINT handleType, SQLHANDLE handle, F f) {
    for (SQLSMALLINT i = 1; handle; ++i) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR text[1024] = {};
        SQLSMALLINT len = 0;
        const SQLRETURN r = SQLGetDiagRec(handleType, handle, i, state, &native, text, sizeof text, &len);
        if (r != SQL_SUCCESS && r != SQL_SUCCESS_WITH_INFO) return;
        if (!f(reinterpret_cast<const char*>(state), native, reinterpret_cast<const char*>(text))) return;
    }
}

// A driver that writes its messages in UTF-8 (the PostgreSQL client on a
// system whose locale is UTF-8, under Wine) gets them in the program's code
// page; text that is not UTF-8 (the Access driver's, in the code page
// already) stays as it is.
std::string inCodePage(std::string text) {
#ifdef _WIN32
    const int size = static_cast<int>(text.size());
    const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (wide <= 0 || wide == size) return text;  // not UTF-8, or ASCII alone
    std::wstring w(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, w.data(), wide);
    const int bytes = WideCharToMultiByte(CP_ACP, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return text;
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), wide, out.data(), bytes, nullptr, nullptr);
    return out;
#else
    return text;
#endif
}

}  // namespace

std::string diagnostics(const char* call, SQLSMALLINT handleType, SQLHANDLE handle) {
    std::string out;
    eachRecord(handleType, handle, [&](const char* state, SQLINTEGER native, const char* text) {
        out += std::string(call) + ": [" + state + "] (" + std::to_string(native) + ") " + text + "\n";
        return true;
    });
    if (out.empty()) out = std::string(call) + ": failed without a diagnostic record\n";
    return out;
}

Failure failureOf(SQLSMALLINT handleType, SQLHANDLE handle) {
    Failure first, error;
    eachRecord(handleType, handle, [&](const char* state, SQLINTEGER native, const char* text) {
        Failure f{state, static_cast<std::int32_t>(native), inCodePage(text)};
        // A driver manager may put a warning first (unixODBC's "Can't open
        // lib" before the IM002 that says why the connection failed).
        if (f.state.compare(0, 2, "01") != 0) {
            error = std::move(f);
            return false;
        }
        if (first.empty()) first = std::move(f);
        return true;
    });
    return error.empty() ? first : error;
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
