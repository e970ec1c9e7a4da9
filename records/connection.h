// The main window's one database connection: open, execute statements, and
// run queries, whose rows a records::Result owns (result.h). Failures come
// back as result values (result 0, false, a result without rows); nothing
// is shown, the driver's diagnostics go to the debugger output
// (diagnostics.h), and the last failure is kept for the caller to tell.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/failure.h"
#include "records/odbc.h"
#include "records/sql_text.h"
#include "records/statement_setup.h"

namespace records {

class Result;
class ResultSet;

class Connection {
public:
    static constexpr SQLULEN kTimeoutSeconds = 15;

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the Access database file at `path` with connectionText(path).
    bool open(const std::string& path);
    // Opens whatever the ODBC connection text names.
    bool openWith(const std::string& connection);
    // Open from a successful open until close(), also while lost.
    bool isOpen() const { return static_cast<bool>(dbc_) || lost_; }
    // Rolls back an open transaction, ends every open result's rows and disconnects.
    void close();

    // Lets go of the database for the length of `work` and takes it up
    // again, so that the work may read or copy the database's own files:
    // the driver puts every commit into the file when a connection lets go,
    // and a file this process reads while it holds the database could cost
    // the connection its locks. Open results' rows are ended. False when the
    // connection could not be taken up again (it is then lost, and the next
    // statement tries again), or when a transaction is open (then nothing
    // runs). A closed connection only runs the work.
    bool closedFor(const std::function<void()>& work);

    // A connection that was open and is lost (the server stopped or dropped
    // it) stays lost for the statement that found out, and for the rest of
    // a transaction; the next query, execute or transaction outside one
    // connects again with the same text, and fails when that fails.
    bool lost() const { return lost_; }

    // 1 on success, 0 on failure.
    int execute(const std::string& statement, const Params& params = {});
    int execute(const Statement& s) { return execute(s.text, s.params); }

    // The driver's identifier quote, a blank when it reports none.
    char quoteChar() const { return quote_; }
    // The database's product name as the driver reports it (SQL_DBMS_NAME),
    // such as "ACCESS" or "PostgreSQL"; empty while closed.
    const std::string& dbmsName() const { return dbms_; }
    // Whether results open on this connection survive a commit or rollback
    // (SQL_CURSOR_COMMIT_BEHAVIOR); the Access driver closes them.
    bool commitKeepsResults() const { return commitKeepsResults_; }
    // Why the last open, query, execute or transaction step failed (empty
    // after one that succeeded). While the connection is closed it keeps
    // why the open failed, or says it is not open (08003).
    const Failure& lastFailure() const { return failure_; }

    // Transactions: with auto-commit off, changes wait for commit or rollback.
    bool setAutoCommit(bool on);
    bool commit();
    bool rollback();

private:
    friend class Result;
    // A query's rows for a Result, which owns them; nullptr when the
    // statement is empty, the connection closed, or the query fails.
    std::unique_ptr<ResultSet> openResult(const std::string& statement, const Params& params);
    // A Result closed its rows before the connection did.
    void forget(const ResultSet* rows);
    // Ends the rows of every open result: their statements go before the
    // connection does.
    void endResults();
    bool endTransaction(SQLUSMALLINT how);
    bool connect(const std::string& connection);
    // Connects again when the connection is lost and no transaction is open;
    // false when there is no usable connection.
    bool usable();
    // Records why a call failed, and whether the connection went with it.
    void failedWith(Failure why);
    // Whether `statement` may go out now: it is not empty, and the
    // connection is open and usable. A closed or unusable connection says
    // why (a closed one keeps why the open failed); an empty statement
    // changes nothing.
    bool readyFor(const std::string& statement);
    bool driverSaysDead() const;

    std::shared_ptr<odbc::Environment> env_;
    odbc::Dbc dbc_;
    char quote_ = ' ';
    std::string dbms_;
    bool commitKeepsResults_ = false;
    std::string text_;  // what the connection was opened with
    bool lost_ = false;
    bool autoCommit_ = true;
    Failure failure_;
    StatementSetup setup_{kTimeoutSeconds};
    std::vector<ResultSet*> results_;  // the rows of the open results, owned by them
};

}  // namespace records
