// The main window's one database connection: open, query with a forward
// walk over the rows, read fields by name, and execute statements. Failures
// come back as result values (handle 0, result 0, false); nothing is shown,
// and the driver's diagnostics go to the debugger output (diagnostics.h).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "records/field_value.h"
#include "records/odbc.h"
#include "records/sql_text.h"
#include "records/statement_setup.h"

namespace records {

class ResultSet;

class Connection {
public:
    using Handle = int;  // 0 stands for no result set
    static constexpr std::size_t kMaxResultSets = 30;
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
    void close();  // closes every result set and disconnects
    // The connection text of the last successful open; empty while closed.
    const std::string& openedWith() const { return text_; }

    // A connection that was open and is lost (the server stopped or dropped
    // it) stays lost for the statement that found out, and for the rest of
    // a transaction; the next query, execute or transaction outside one
    // connects again with the same text, and fails when that fails.
    bool lost() const { return lost_; }

    Handle query(const std::string& statement, const Params& params = {});
    Handle query(const Statement& s) { return query(s.text, s.params); }
    void moveFirst(Handle h);
    bool atEnd(Handle h) const;
    void moveNext(Handle h);
    FieldValue readField(Handle h, std::string_view columnName);
    void closeResult(Handle h);
    // Whether the query failed, or its rows ended in an error rather than
    // after the last row; true for handle 0 and unknown handles.
    bool failed(Handle h) const;
    // 1 on success, 0 on failure.
    int execute(const std::string& statement, const Params& params = {});
    int execute(const Statement& s) { return execute(s.text, s.params); }

    // For readers of many rows: find a column once, then read it by position.
    // -1 when the result has no column of that name (reading it gives the empty text).
    int columnIndex(Handle h, std::string_view columnName) const;
    FieldValue readField(Handle h, int column);
    // Appends the column's text form to `out` without building a value;
    // false when the column does not hold text (its text form is appended all the same).
    bool appendText(Handle h, int column, std::string& out);
    // The column's text form (the empty text for NULL or no such column): a
    // view of the driver's buffer when it holds the value whole, else of
    // `scratch`, which gets the text. Valid until the next move or read.
    std::string_view textView(Handle h, int column, std::string& scratch);
    // Characters a character column holds as the driver describes it; 0 for
    // long text, other types and unknown columns.
    int columnChars(Handle h, int column) const;

    // The driver's identifier quote, a blank when it reports none.
    char quoteChar() const { return quote_; }
    // The database's product name as the driver reports it (SQL_DBMS_NAME),
    // such as "ACCESS" or "PostgreSQL"; empty while closed.
    const std::string& dbmsName() const { return dbms_; }
    // Whether results open on this connection survive a commit or rollback
    // (SQL_CURSOR_COMMIT_BEHAVIOR); the Access driver closes them.
    bool commitKeepsResults() const { return commitKeepsResults_; }
    // The SQLSTATE of the last query or execute that failed ("" after one
    // that succeeded).
    const std::string& lastFailure() const { return failure_; }

    // Transactions: with auto-commit off, changes wait for commit or rollback.
    bool setAutoCommit(bool on);
    bool commit();
    bool rollback();

private:
    struct Slot {
        Handle handle = 0;
        std::unique_ptr<ResultSet> rows;
    };
    ResultSet* find(Handle h) const;
    void move(Handle h, void (ResultSet::*step)());
    Handle nextHandle();
    bool endTransaction(SQLUSMALLINT how);
    bool connect(const std::string& connection);
    // Connects again when the connection is lost and no transaction is open;
    // false when there is no usable connection.
    bool usable();
    // Records why a call failed, and whether the connection went with it.
    void failedWith(std::string state);
    bool driverSaysDead() const;
    // The result set found last: readers of many rows ask for the same one
    // a hundred times a row.
    mutable Handle foundHandle_ = 0;
    mutable ResultSet* found_ = nullptr;

    std::shared_ptr<odbc::Environment> env_;
    odbc::Dbc dbc_;
    char quote_ = ' ';
    std::string dbms_;
    bool commitKeepsResults_ = false;
    std::string text_;  // what the connection was opened with
    bool lost_ = false;
    bool autoCommit_ = true;
    std::string failure_;
    StatementSetup setup_{kTimeoutSeconds};
    std::array<Slot, kMaxResultSets> slots_;
    Handle lastHandle_ = 0;
};

}  // namespace records
