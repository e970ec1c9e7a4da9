#include "records/result_set.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "records/diagnostics.h"

namespace records {

namespace {

using Kind = ColumnKind;

// Character and binary columns up to this size are fetched in blocks of rows.
constexpr SQLULEN kMaxBoundSize = 4000;
// Long text (a memo) is fetched in blocks too, as far as this buffer holds
// it; a longer value is read whole on its own.
constexpr std::size_t kLongTextBoundBytes = 1024;
// The Access driver may report twice the length of an ANSI value longer than
// 510 characters; the value's terminator tells the truth.
constexpr std::size_t kTrustedLength = 510;
constexpr std::size_t kBlockBytes = 512 * 1024;
constexpr SQLULEN kMaxRowsetSize = 256;

Kind kindOf(SQLSMALLINT sqlType) {
    switch (sqlType) {
    case SQL_INTEGER: return Kind::Int32;
    case SQL_SMALLINT: return Kind::Int16;
    case SQL_TINYINT: return Kind::Int8;
    case SQL_BIT: return Kind::Bool;
    case SQL_REAL: return Kind::Float;
    case SQL_FLOAT:
    case SQL_DOUBLE: return Kind::Double;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return Kind::Bytes;
    default: return Kind::Text;
    }
}

SQLSMALLINT cTypeOf(Kind k) {
    switch (k) {
    case Kind::Int32: return SQL_C_SLONG;
    case Kind::Int16: return SQL_C_SSHORT;
    case Kind::Int8: return SQL_C_STINYINT;
    case Kind::Bool: return SQL_C_BIT;
    case Kind::Float: return SQL_C_FLOAT;
    case Kind::Double: return SQL_C_DOUBLE;
    case Kind::Bytes: return SQL_C_BINARY;
    case Kind::Text: break;
    }
    return SQL_C_CHAR;
}

std::size_t fixedSize(Kind k) {
    switch (k) {
    case Kind::Int32: return sizeof(SQLINTEGER);
    case Kind::Int16: return sizeof(SQLSMALLINT);
    case Kind::Int8: return sizeof(SQLSCHAR);
    case Kind::Bool: return sizeof(SQLCHAR);
    case Kind::Float: return sizeof(SQLREAL);
    case Kind::Double: return sizeof(SQLDOUBLE);
    default: return 0;
    }
}

template <class T>
T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

FieldValue numberValue(Kind k, const char* p) {
    switch (k) {
    case Kind::Int32: return static_cast<std::int32_t>(load<SQLINTEGER>(p));
    case Kind::Int16: return static_cast<std::int16_t>(load<SQLSMALLINT>(p));
    case Kind::Int8: return static_cast<std::int8_t>(load<SQLSCHAR>(p));
    case Kind::Bool: return load<SQLCHAR>(p) != 0;
    case Kind::Float: return static_cast<float>(load<SQLREAL>(p));
    case Kind::Double: return static_cast<double>(load<SQLDOUBLE>(p));
    default: return std::string();
    }
}

}  // namespace

std::unique_ptr<ResultSet> ResultSet::open(SQLHDBC dbc, const std::string& sql, const Params& params,
                                           StatementSetup& setup, Failure& failure) {
    failure = {};
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!odbc::checked(SQLAllocStmt(dbc, &h), "SQLAllocStmt", SQL_HANDLE_DBC, dbc)) {
        failure = odbc::failureOf(SQL_HANDLE_DBC, dbc);
        return nullptr;
    }
    std::unique_ptr<ResultSet> rs(new ResultSet);
    rs->stmt_ = odbc::Stmt(h);
    if (!odbc::checked(SQLSetStmtOption(h, SQL_CURSOR_TYPE, SQL_CURSOR_STATIC), "SQLSetStmtOption(SQL_CURSOR_TYPE)",
                       SQL_HANDLE_STMT, h) ||
        !odbc::checked(SQLSetStmtOption(h, SQL_CONCURRENCY, SQL_CONCUR_READ_ONLY),
                       "SQLSetStmtOption(SQL_CONCURRENCY)", SQL_HANDLE_STMT, h)) {
        failure = odbc::failureOf(SQL_HANDLE_STMT, h);
        return nullptr;
    }
    setup.applyTimeout(h);
    // The values stay with the result: a driver may read them again while
    // the rows are fetched.
    rs->params_ = params;
    if (!rs->boundParams_.bind(h, rs->params_)) {
        failure = odbc::failureOf(SQL_HANDLE_STMT, h);
        return nullptr;
    }
    const SQLRETURN r = SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
    if (!odbc::ok(r) && r != SQL_NO_DATA) {
        failure = odbc::abandon("SQLExecDirect", rs->stmt_);
        return nullptr;
    }
    if (!rs->describe() || !rs->bind()) {
        failure = odbc::abandon("describing or binding the result", rs->stmt_);
        return nullptr;
    }
    rs->fetch(SQL_FETCH_FIRST);
    if (rs->failed()) {
        failure = rs->failure_;
        return nullptr;
    }
    rs->fresh_ = true;
    return rs;
}

void ResultSet::end() {
    fresh_ = false;
    stmt_.reset();
    cols_.clear();
    bound_ = false;
    fetched_ = 0;
    forgetRow();
    atEnd_ = true;
    if (failure_.empty()) failure_.state = "08003";  // the connection is closed
}

bool ResultSet::describe() {
    SQLSMALLINT n = 0;
    if (!odbc::ok(SQLNumResultCols(stmt_.get(), &n))) return false;
    cols_.resize(static_cast<std::size_t>(std::max<SQLSMALLINT>(n, 0)));
    bound_ = true;
    for (SQLSMALLINT i = 0; i < n; ++i) {
        Column& c = cols_[static_cast<std::size_t>(i)];
        std::vector<SQLCHAR> name(256);
        SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        for (;;) {
            if (!odbc::ok(SQLDescribeCol(stmt_.get(), static_cast<SQLUSMALLINT>(i + 1), name.data(),
                                         static_cast<SQLSMALLINT>(name.size()), &nameLen, &type, &size, &digits,
                                         &nullable)))
                return false;
            if (static_cast<std::size_t>(nameLen) < name.size()) break;
            name.resize(static_cast<std::size_t>(nameLen) + 1);
        }
        c.name.assign(reinterpret_cast<const char*>(name.data()), static_cast<std::size_t>(nameLen));
        c.kind = kindOf(type);
        c.sqlType = type;
        c.cType = cTypeOf(c.kind);
        c.size = size;
        const bool longType = type == SQL_LONGVARCHAR || type == SQL_WLONGVARCHAR || type == SQL_LONGVARBINARY;
        if (std::size_t fixed = fixedSize(c.kind)) {
            c.width = fixed;
        } else if (size > 0 && size <= kMaxBoundSize && !longType) {
            // A character column's size may count characters: two GBK bytes each.
            c.width = c.kind == Kind::Bytes ? size : size * 2 + 1;
        } else if (c.kind == Kind::Text) {
            c.width = kLongTextBoundBytes;
        } else {
            bound_ = false;
        }
    }
    return true;
}

bool ResultSet::bind() {
    if (!bound_ || cols_.empty()) {
        bound_ = false;
        rowsetSize_ = 1;
    } else {
        std::size_t rowBytes = 0;
        for (const Column& c : cols_) rowBytes += c.width + sizeof(SQLLEN);
        rowsetSize_ = std::clamp<SQLULEN>(kBlockBytes / rowBytes, 1, kMaxRowsetSize);
        for (std::size_t i = 0; i < cols_.size(); ++i) {
            Column& c = cols_[i];
            c.data.assign(c.width * rowsetSize_, 0);
            c.ind.assign(rowsetSize_, 0);
            if (!odbc::ok(SQLBindCol(stmt_.get(), static_cast<SQLUSMALLINT>(i + 1), c.cType, c.data.data(),
                                     static_cast<SQLLEN>(c.width), c.ind.data())))
                return false;
        }
    }
    rowStatus_.assign(rowsetSize_, 0);
    row_.assign(cols_.size(), FieldValue{});
    inRow_.assign(cols_.size(), false);
    return odbc::ok(SQLSetStmtOption(stmt_.get(), SQL_ROWSET_SIZE, rowsetSize_));
}

void ResultSet::fetch(SQLUSMALLINT orientation, SQLLEN row) {
    fresh_ = false;
    const SQLULEN before = fetched_;
    pos_ = 0;
    fetched_ = 0;
    forgetRow();
    const SQLRETURN r = cols_.empty() ? SQL_NO_DATA
                                      : SQLExtendedFetch(stmt_.get(), orientation, row, &fetched_, rowStatus_.data());
    atEnd_ = !odbc::ok(r) || fetched_ == 0;
    if (!odbc::ok(r) && r != SQL_NO_DATA && failure_.empty()) {
        odbc::report(odbc::diagnostics("SQLExtendedFetch", SQL_HANDLE_STMT, stmt_.get()));
        failure_ = odbc::failureOf(SQL_HANDLE_STMT, stmt_.get());
        if (failure_.empty()) failure_.state = "HY000";
    }
    if (orientation == SQL_FETCH_FIRST)
        first_ = 1;
    else if (orientation == SQL_FETCH_NEXT)
        first_ += before;
    else
        first_ = static_cast<SQLULEN>(row);
}

// Reads a whole character or binary value; false for NULL or an error.
bool ResultSet::readLong(SQLUSMALLINT col, SQLSMALLINT cType, std::string& out) {
    out.clear();
    char buf[4096];
    const std::size_t terminator = cType == SQL_C_CHAR ? 1 : 0;
    for (bool first = true;; first = false) {
        SQLLEN ind = 0;
        const SQLRETURN r = SQLGetData(stmt_.get(), col, cType, buf, sizeof buf, &ind);
        if (r == SQL_NO_DATA) return !first;
        if (!odbc::ok(r) || ind == SQL_NULL_DATA) return false;
        std::size_t got = sizeof buf - terminator;
        if (ind != SQL_NO_TOTAL && static_cast<std::size_t>(ind) < got) got = static_cast<std::size_t>(ind);
        if (terminator) got = textLength(buf, got);
        out.append(buf, got);
        if (r == SQL_SUCCESS) return true;
    }
}

const FieldValue& ResultSet::loaded(int col) {
    if (!rowLoaded_) {
        rowLoaded_ = true;
        if (bound_)
            loadOversized();
        else
            loadAll();
    }
    return row_[static_cast<std::size_t>(col)];
}

// Every value of the current row, one by one (nothing is bound).
void ResultSet::loadAll() {
    for (std::size_t i = 0; i < cols_.size(); ++i) {
        const Column& c = cols_[i];
        inRow_[i] = true;
        std::string bytes;
        if (!c.width || c.kind == Kind::Text || c.kind == Kind::Bytes) {
            if (!readLong(static_cast<SQLUSMALLINT>(i + 1), c.cType, bytes))
                row_[i] = std::string();  // NULL reads as the empty text
            else if (c.kind == Kind::Bytes)
                row_[i] = Bytes{std::move(bytes)};
            else
                row_[i] = std::move(bytes);
            continue;
        }
        alignas(8) char buf[16] = {};
        SQLLEN ind = 0;
        const SQLRETURN r = SQLGetData(stmt_.get(), static_cast<SQLUSMALLINT>(i + 1), c.cType, buf, sizeof buf, &ind);
        row_[i] = odbc::ok(r) && ind != SQL_NULL_DATA ? numberValue(c.kind, buf) : FieldValue{std::string()};
    }
}

// The texts of the current row that did not fit their bound buffers: the
// row is fetched again on its own with those columns unbound, and each is
// read whole. The others stay in their buffers.
void ResultSet::loadOversized() {
    std::vector<std::size_t> oversized;
    for (std::size_t i = 0; i < cols_.size(); ++i)
        if (cols_[i].kind == Kind::Text && !fits(cols_[i])) oversized.push_back(i);
    for (std::size_t i : oversized) SQLBindCol(stmt_.get(), static_cast<SQLUSMALLINT>(i + 1), cols_[i].cType, nullptr, 0, nullptr);
    refetchCurrentRowAlone();
    for (std::size_t i : oversized) {
        Column& c = cols_[i];
        std::string bytes;
        row_[i] = readLong(static_cast<SQLUSMALLINT>(i + 1), c.cType, bytes) ? std::move(bytes) : std::string();
        inRow_[i] = true;
        SQLBindCol(stmt_.get(), static_cast<SQLUSMALLINT>(i + 1), c.cType, c.data.data(), static_cast<SQLLEN>(c.width),
                   c.ind.data());
    }
}

// The driver reads values whole only from a rowset of one row: fetch the
// current row again on its own, then go on in blocks from the row after it.
void ResultSet::refetchCurrentRowAlone() {
    const SQLLEN row = static_cast<SQLLEN>(first_ + pos_);
    SQLSetStmtOption(stmt_.get(), SQL_ROWSET_SIZE, 1);
    fetch(SQL_FETCH_ABSOLUTE, row);
    rowLoaded_ = true;
    SQLSetStmtOption(stmt_.get(), SQL_ROWSET_SIZE, rowsetSize_);
}

bool ResultSet::fits(const Column& c) const {
    const SQLLEN ind = c.ind[pos_];
    return ind == SQL_NULL_DATA || (ind != SQL_NO_TOTAL && static_cast<std::size_t>(ind) < c.width);
}

std::string_view ResultSet::boundText(const Column& c) const {
    const SQLLEN ind = c.ind[pos_];
    if (ind == SQL_NULL_DATA) return {};
    const char* p = c.data.data() + pos_ * c.width;
    return std::string_view(p, textLength(p, static_cast<std::size_t>(ind)));
}

std::size_t ResultSet::textLength(const char* p, std::size_t reported) {
    return reported > kTrustedLength ? ::strnlen(p, reported) : reported;
}

int ResultSet::columnChars(int col) const {
    if (col < 0 || static_cast<std::size_t>(col) >= cols_.size()) return 0;
    const Column& c = cols_[static_cast<std::size_t>(col)];
    switch (c.sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR: return static_cast<int>(std::min<SQLULEN>(c.size, INT32_MAX));
    default: return 0;
    }
}

FieldValue ResultSet::value(int col) {
    if (!validColumn(col)) return std::string();
    if (!bound_ || inRowNow(col)) return loaded(col);
    const Column& c = cols_[static_cast<std::size_t>(col)];
    const SQLLEN ind = c.ind[pos_];
    if (ind == SQL_NULL_DATA) return std::string();
    const char* p = c.data.data() + pos_ * c.width;
    switch (c.kind) {
    case Kind::Text:
        if (!fits(c)) return loaded(col);
        return std::string(boundText(c));
    case Kind::Bytes:
        return Bytes{std::string(p, std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLLEN>(ind, 0)), c.width))};
    default: return numberValue(c.kind, p);
    }
}

bool ResultSet::appendText(int col, std::string& out) {
    if (!validColumn(col)) return true;  // no such column: the empty text
    const Column& c = cols_[static_cast<std::size_t>(col)];
    if (bound_ && c.kind == Kind::Text && !inRowNow(col) && fits(c)) {
        out += boundText(c);
        return true;
    }
    const FieldValue v = value(col);
    out += textForm(v);
    return isText(v);
}

std::string_view ResultSet::textView(int col, std::string& scratch) {
    if (bound_ && validColumn(col) && !inRowNow(col)) {
        const Column& c = cols_[static_cast<std::size_t>(col)];
        if (c.kind == Kind::Text && fits(c)) return boundText(c);
    }
    scratch.clear();
    appendText(col, scratch);
    return scratch;
}

}  // namespace records
