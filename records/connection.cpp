#include "records/connection.h"

#include <algorithm>

#include "records/diagnostics.h"
#include "records/result_set.h"

namespace records {

namespace odbc {

std::shared_ptr<Environment> Environment::acquire() {
    static std::weak_ptr<Environment> shared;
    if (auto env = shared.lock()) return env;
    SQLHENV h = SQL_NULL_HENV;
    if (!ok(SQLAllocEnv(&h))) return nullptr;
    std::shared_ptr<Environment> env(new Environment(h));
    shared = env;
    return env;
}

Environment::~Environment() { SQLFreeEnv(env_); }

}  // namespace odbc

Connection::Connection() = default;
Connection::~Connection() { close(); }

void Connection::close() {
    endResults();
    // A driver does not disconnect while a transaction is open (25000): the
    // connection, its transaction and its locks would live on unseen.
    if (dbc_ && !autoCommit_) endTransaction(SQL_ROLLBACK);
    dbc_.reset();
    env_.reset();
    quote_ = ' ';
    dbms_.clear();
    text_.clear();
    lost_ = false;
    autoCommit_ = true;
    failure_ = Failure{"08003"};
}

bool Connection::readyFor(const std::string& statement) {
    if (statement.empty()) return false;
    if (!isOpen()) {  // it keeps why the open failed
        if (failure_.empty()) failure_ = Failure{"08003"};
        return false;
    }
    return usable();
}

bool Connection::closedFor(const std::function<void()>& work) {
    if (!isOpen()) {
        work();
        return true;
    }
    if (!autoCommit_) return false;
    endResults();
    dbc_.reset();
    work();
    lost_ = !connect(text_);
    return !lost_;
}

bool Connection::open(const std::string& path) { return openWith(connectionText(path)); }

bool Connection::openWith(const std::string& connection) {
    close();
    if (!connect(connection)) return false;
    text_ = connection;
    return true;
}

bool Connection::connect(const std::string& connection) {
    env_ = odbc::Environment::acquire();
    if (!env_) {
        failure_ = Failure{"HY001"};
        return false;
    }
    SQLHDBC h = SQL_NULL_HDBC;
    if (!odbc::checked(SQLAllocConnect(env_->get(), &h), "SQLAllocConnect", SQL_HANDLE_ENV, env_->get())) {
        failure_ = odbc::failureOf(SQL_HANDLE_ENV, env_->get());
        if (failure_.empty()) failure_.state = "HY001";
        env_.reset();
        return false;
    }
    odbc::Dbc dbc(h);
    // Not every driver has a login time-out (the Access driver has none):
    // without one, connecting takes as long as the driver takes.
    if (!odbc::ok(SQLSetConnectOption(h, SQL_LOGIN_TIMEOUT, kTimeoutSeconds)))
        odbc::report(odbc::diagnostics("SQLSetConnectOption(SQL_LOGIN_TIMEOUT), going on without a time-out",
                                       SQL_HANDLE_DBC, h));
    SQLSetConnectOption(h, SQL_ODBC_CURSORS, SQL_CUR_USE_DRIVER);
    std::string text = driverConnectText(connection);
    SQLCHAR completed[1024];
    SQLSMALLINT completedLen = 0;
#ifdef _WIN32
    HWND owner = GetActiveWindow();
    if (!owner) owner = GetDesktopWindow();
#else
    SQLHWND owner = nullptr;
#endif
    const SQLRETURN r = SQLDriverConnect(h, owner, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, completed,
                                         sizeof completed, &completedLen, SQL_DRIVER_COMPLETE);
    if (!odbc::checked(r, "SQLDriverConnect", SQL_HANDLE_DBC, h)) {
        // SQL_NO_DATA: a dialog of the driver's was cancelled.
        failure_ = r == SQL_NO_DATA ? Failure{"08001"} : odbc::failureOf(SQL_HANDLE_DBC, h);
        if (failure_.empty()) failure_.state = "08001";
        SQLFreeConnect(dbc.release());  // nothing to disconnect
        env_.reset();
        return false;
    }
    setup_ = StatementSetup(kTimeoutSeconds);
    char info[64] = {};
    SQLSMALLINT infoLen = 0;
    quote_ = ' ';
    if (odbc::ok(SQLGetInfo(h, SQL_IDENTIFIER_QUOTE_CHAR, info, sizeof info, &infoLen)) && infoLen == 1)
        quote_ = info[0];
    dbms_.clear();
    if (odbc::ok(SQLGetInfo(h, SQL_DBMS_NAME, info, sizeof info, &infoLen)))
        dbms_.assign(info, static_cast<std::size_t>(std::clamp<SQLSMALLINT>(infoLen, 0, sizeof info - 1)));
    SQLUSMALLINT behaviour = SQL_CB_CLOSE;  // unanswered: assume the worst
    SQLGetInfo(h, SQL_CURSOR_COMMIT_BEHAVIOR, &behaviour, sizeof behaviour, nullptr);
    commitKeepsResults_ = behaviour == SQL_CB_PRESERVE;
    // A save reads the unit and writes it in one transaction: where the
    // database offers it, a unit another program changes in between makes
    // the write fail instead of overwriting that change.
    SQLUINTEGER levels = 0;
    if (odbc::ok(SQLGetInfo(h, SQL_TXN_ISOLATION_OPTION, &levels, sizeof levels, nullptr)) &&
        (levels & SQL_TXN_REPEATABLE_READ))
        odbc::checked(SQLSetConnectOption(h, SQL_TXN_ISOLATION, SQL_TXN_REPEATABLE_READ),
                      "SQLSetConnectOption(SQL_TXN_ISOLATION)", SQL_HANDLE_DBC, h);
    dbc_ = std::move(dbc);
    lost_ = false;
    autoCommit_ = true;
    failure_ = {};
    return true;
}

bool Connection::driverSaysDead() const {
    SQLUINTEGER dead = SQL_CD_FALSE;
    return dbc_ && odbc::ok(SQLGetConnectAttr(dbc_.get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
           dead == SQL_CD_TRUE;
}

bool Connection::usable() {
    // The driver may know already that the connection is gone (the server
    // said so meanwhile): then this statement need not fail as well.
    if (!lost_ && autoCommit_ && driverSaysDead()) lost_ = true;
    if (!lost_) return static_cast<bool>(dbc_);
    if (!autoCommit_) {  // the transaction went with the connection
        failure_ = Failure{"08S01"};
        return false;
    }
    endResults();
    dbc_.reset();
    return connect(text_);
}

void Connection::failedWith(Failure why) {
    failure_ = std::move(why);
    if (failure_.empty()) failure_.state = "HY000";
    const std::string& state = failure_.state;
    // Class 08 is a connection failure; PostgreSQL tells of a session its
    // server ended (shut down, or an administrator's command) with 57P0x.
    if (!lost_ && dbc_ && (state.compare(0, 2, "08") == 0 || state.compare(0, 4, "57P0") == 0 || driverSaysDead()))
        lost_ = true;
}

std::unique_ptr<ResultSet> Connection::openResult(const std::string& statement, const Params& params) {
    if (!readyFor(statement)) return nullptr;  // it said why
    Failure why;
    auto rows = ResultSet::open(dbc_.get(), replaceBrackets(statement, quote_), params, setup_, why);
    if (!rows) {
        failedWith(std::move(why));
        return nullptr;
    }
    failure_ = {};
    results_.push_back(rows.get());
    return rows;
}

void Connection::forget(const ResultSet* rows) {
    const auto it = std::find(results_.begin(), results_.end(), rows);
    if (it == results_.end()) return;
    *it = results_.back();
    results_.pop_back();
}

void Connection::endResults() {
    for (ResultSet* rows : results_) rows->end();
    results_.clear();
}

int Connection::execute(const std::string& statement, const Params& params) {
    if (!readyFor(statement)) return 0;  // it said why
    std::string sql = replaceBrackets(statement, quote_);
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!odbc::checked(SQLAllocStmt(dbc_.get(), &h), "SQLAllocStmt", SQL_HANDLE_DBC, dbc_.get())) {
        failedWith(odbc::failureOf(SQL_HANDLE_DBC, dbc_.get()));
        return 0;
    }
    odbc::Stmt stmt(h);
    const auto fail = [&](const char* call) {
        failedWith(odbc::abandon(call, stmt));
        return 0;
    };
    auto step = [](auto call) {
        SQLRETURN r;
        do r = call();
        while (r == SQL_STILL_EXECUTING);
        return r;
    };
    setup_.applyTimeout(h);
    if (!odbc::ok(step([&] { return SQLPrepare(h, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS); })))
        return fail("SQLPrepare");
    BoundParams bound;
    if (!bound.bind(h, params)) return fail(nullptr);  // the binding said why
    SQLRETURN r = step([&] { return SQLExecute(h); });
    if (!odbc::ok(r) && r != SQL_NO_DATA) return fail("SQLExecute");  // a change that matches no row is no failure
    // Drain every result the statement produced.
    for (;;) {
        SQLSMALLINT cols = 0;
        if (!odbc::ok(SQLNumResultCols(h, &cols))) return fail("SQLNumResultCols");
        if (cols > 0) {
            while (odbc::ok(r = SQLFetch(h))) {
            }
            if (r != SQL_NO_DATA) return fail("SQLFetch");
        }
        r = SQLMoreResults(h);
        if (r == SQL_NO_DATA) break;
        if (!odbc::ok(r)) return fail("SQLMoreResults");
    }
    failure_ = {};
    return 1;
}

bool Connection::setAutoCommit(bool on) {
    if (on && lost_) {
        autoCommit_ = true;  // the transaction is over, whatever the driver says
        return false;
    }
    if (!usable()) return false;
    if (!odbc::checked(SQLSetConnectOption(dbc_.get(), SQL_AUTOCOMMIT, on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF),
                       "SQLSetConnectOption(SQL_AUTOCOMMIT)", SQL_HANDLE_DBC, dbc_.get())) {
        failedWith(odbc::failureOf(SQL_HANDLE_DBC, dbc_.get()));
        return false;
    }
    autoCommit_ = on;
    return true;
}

bool Connection::commit() { return endTransaction(SQL_COMMIT); }

bool Connection::rollback() { return endTransaction(SQL_ROLLBACK); }

bool Connection::endTransaction(SQLUSMALLINT how) {
    if (!dbc_ || lost_) return false;
    if (odbc::checked(SQLTransact(env_->get(), dbc_.get(), how), how == SQL_COMMIT ? "SQLTransact(commit)" : "SQLTransact(rollback)",
                      SQL_HANDLE_DBC, dbc_.get()))
        return true;
    failedWith(odbc::failureOf(SQL_HANDLE_DBC, dbc_.get()));
    return false;
}

}  // namespace records
