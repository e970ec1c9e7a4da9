// Connecting, creating a database, connection and statement options, information
// values and transactions, as the Access driver documents them.
#include <gtest/gtest.h>
#include <odbcinst.h>

#include <string>

#include "conformance_support.h"
#include "odbc_test_support.h"
#include "records/sql_text.h"

using namespace vo_test;

namespace {

std::string dbc_state(Connection &c)
{
    return first_state(SQL_HANDLE_DBC, c.get());
}

void statement_options_refused(Conformance &t)
{
    for (Connection *c : {&t.odbc3, &t.odbc2}) {
        SCOPED_TRACE(c == &t.odbc3 ? "ODBC 3" : "ODBC 2");
        const std::string refused = state_for(t, c, "HYC00", "S1C00");
        Statement st(*c);
        SQLULEN value = 99;
        EXPECT_EQ(SQLSetStmtAttr(st.get(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0), SQL_ERROR);
        EXPECT_EQ(first_state(SQL_HANDLE_STMT, st.get()), refused);
        EXPECT_EQ(SQLSetStmtOption(st.get(), SQL_QUERY_TIMEOUT, 15), SQL_ERROR);
        EXPECT_EQ(first_state(SQL_HANDLE_STMT, st.get()), refused);
        EXPECT_EQ(SQLGetStmtAttr(st.get(), SQL_ATTR_QUERY_TIMEOUT, &value, 0, nullptr), SQL_ERROR);
        EXPECT_EQ(first_state(SQL_HANDLE_STMT, st.get()), refused);
        EXPECT_EQ(SQLGetStmtOption(st.get(), SQL_QUERY_TIMEOUT, &value), SQL_ERROR);
        EXPECT_EQ(first_state(SQL_HANDLE_STMT, st.get()), refused);
        // The statement is as good as before.
        EXPECT_EQ(SQLExecDirect(st.get(), sql_text("select 1"), SQL_NTS), SQL_SUCCESS);
        EXPECT_EQ(SQLFetch(st.get()), SQL_SUCCESS);
    }
}

void connection_query_timeout_refused(Conformance &t)
{
    SQLULEN value = 99;
    EXPECT_EQ(SQLSetConnectOption(t.odbc2.get(), SQL_QUERY_TIMEOUT, 15), SQL_ERROR);
    EXPECT_EQ(dbc_state(t.odbc2), "S1C00");
    EXPECT_EQ(SQLGetConnectOption(t.odbc2.get(), SQL_QUERY_TIMEOUT, &value), SQL_ERROR);
    EXPECT_EQ(dbc_state(t.odbc2), "S1C00");
    EXPECT_EQ(SQLSetConnectAttr(t.odbc3.get(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0), SQL_ERROR);
    EXPECT_EQ(dbc_state(t.odbc3), "HYC00");
}

void login_timeout_refused(Conformance &t)
{
    for (Connection *c : {&t.odbc3, &t.odbc2}) {
        SCOPED_TRACE(c == &t.odbc3 ? "ODBC 3" : "ODBC 2");
        const std::string refused = state_for(t, c, "HYC00", "S1C00");
        SQLUINTEGER value = 99;
        EXPECT_EQ(SQLSetConnectAttr(c->get(), SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0), SQL_ERROR);
        EXPECT_EQ(dbc_state(*c), refused);
        EXPECT_EQ(SQLSetConnectOption(c->get(), SQL_LOGIN_TIMEOUT, 15), SQL_ERROR);
        EXPECT_EQ(dbc_state(*c), refused);
        EXPECT_EQ(SQLGetConnectAttr(c->get(), SQL_ATTR_LOGIN_TIMEOUT, &value, 0, nullptr), SQL_ERROR);
        EXPECT_EQ(dbc_state(*c), refused);
    }
    // Set before connecting, the driver manager keeps it until the driver
    // is loaded; the driver refuses it then and the connection still opens.
    Connection early(t.env2);
    SQLSetConnectOption(early.get(), SQL_LOGIN_TIMEOUT, 15);
    EXPECT_TRUE(SQL_SUCCEEDED(early.driver_connect(access_connection_text(t.file.string()))))
        << early.diag();
}

void other_statement_options(Conformance &t)
{
    Statement st(t.odbc3);
    const struct {
        SQLINTEGER attr;
        SQLULEN value;
    } refused[] = {{SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON},
                   {SQL_ATTR_SIMULATE_CURSOR, SQL_SC_UNIQUE}};
    for (const auto &r : refused) {
        SCOPED_TRACE(r.attr);
        EXPECT_EQ(SQLSetStmtAttr(st.get(), r.attr, reinterpret_cast<SQLPOINTER>(r.value), 0), SQL_ERROR);
        EXPECT_EQ(first_state(SQL_HANDLE_STMT, st.get()), "HYC00");
    }
    // Held at 0: another value comes back changed, with a warning.  (The
    // driver manager itself answers SQL_KEYSET_SIZE on a forward-only cursor.)
    SQLULEN value = 99;
    EXPECT_EQ(SQLSetStmtAttr(st.get(), SQL_ATTR_MAX_ROWS, reinterpret_cast<SQLPOINTER>(10), 0), SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(first_state(SQL_HANDLE_STMT, st.get()), "01S02");
    EXPECT_EQ(SQLGetStmtAttr(st.get(), SQL_ATTR_MAX_ROWS, &value, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(value, 0u);
    // SQL_MAX_ROWS at 0 limits nothing.
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT)").rc, SQL_SUCCESS);
    for (int i = 0; i < 12; i++)
        t.odbc3.exec("insert into t values ('x')");
    EXPECT_EQ(t.odbc3.query("select x from t").size(), 12u);
}

void other_connection_options(Conformance &t)
{
    // Set, or read: the driver manager itself refuses to set a packet size
    // on an open connection.
    const struct {
        SQLINTEGER attr;
        SQLPOINTER value;
        bool set;
    } refused[] = {{SQL_ATTR_PACKET_SIZE, nullptr, false},
                   {SQL_ATTR_TRANSLATE_OPTION, reinterpret_cast<SQLPOINTER>(1), true},
                   {SQL_ATTR_TRANSLATE_OPTION, nullptr, false},
                   {SQL_ATTR_QUIET_MODE, nullptr, true}};
    for (const auto &r : refused) {
        SCOPED_TRACE(std::to_string(r.attr) + (r.set ? " set" : " read"));
        SQLULEN value = 0;
        EXPECT_EQ(r.set ? SQLSetConnectAttr(t.odbc3.get(), r.attr, r.value, 0)
                        : SQLGetConnectAttr(t.odbc3.get(), r.attr, &value, 0, nullptr),
                  SQL_ERROR);
        EXPECT_EQ(dbc_state(t.odbc3), "HYC00");
    }
}

void create_db(Conformance &t)
{
    fs::path file = t.tmp / "new.mdb";
    std::string attributes = "CREATE_DB=\"" + file.string() + "\" General";
    attributes.push_back('\0');
    ASSERT_TRUE(SQLConfigDataSource(nullptr, ODBC_ADD_DSN, VO_DRIVER_NAME, attributes.c_str()));
    Connection c(t.env3);
    ASSERT_TRUE(SQL_SUCCEEDED(c.driver_connect(access_connection_text(file.string()))));
    EXPECT_EQ(c.query("select count(*) from sqlite_master"), (std::vector<Row>{{"0"}}));
    EXPECT_FALSE(SQLConfigDataSource(nullptr, ODBC_ADD_DSN, VO_DRIVER_NAME, attributes.c_str()));
}

// CREATE_DB leaves the format to the driver, which may make a file older
// than Jet 4.0: there "select @@IDENTITY" does not answer. CREATE_DBV4
// makes a Jet 4.0 file, where it does; the program asks for that.
void create_dbv4(Conformance &t)
{
    EXPECT_EQ(records::createDatabaseAttributes("x.mdb").rfind("CREATE_DBV4=", 0), 0u);
    for (const char *keyword : {"CREATE_DBV4", "CREATE_DB"}) {
        SCOPED_TRACE(keyword);
        fs::path file = t.tmp / (std::string(keyword) + ".mdb");
        std::string attributes = std::string(keyword) + "=\"" + file.string() + "\" General";
        attributes.push_back('\0');
        ASSERT_TRUE(SQLConfigDataSource(nullptr, ODBC_ADD_DSN, VO_DRIVER_NAME, attributes.c_str()));
        EXPECT_FALSE(SQLConfigDataSource(nullptr, ODBC_ADD_DSN, VO_DRIVER_NAME, attributes.c_str()))
            << "an existing file is refused";
        Connection c(t.env3);
        ASSERT_TRUE(SQL_SUCCEEDED(c.driver_connect(access_connection_text(file.string()))));
        ASSERT_EQ(t.run(c, "create table t (id COUNTER PRIMARY KEY, x TEXT)").rc, SQL_SUCCESS);
        ASSERT_EQ(t.run(c, "insert into t (x) values ('a')").rc, SQL_SUCCESS);
        Outcome identity = t.run(c, "select @@IDENTITY");
        if (std::string(keyword) == "CREATE_DBV4") {
            EXPECT_EQ(c.query("select @@IDENTITY"), (std::vector<Row>{{"1"}}));
        } else {
            EXPECT_EQ(identity.rc, SQL_ERROR);
            EXPECT_EQ(identity.state, "HY000");
            EXPECT_NE(identity.diag.find("Jet 4.0"), std::string::npos) << identity.diag;
        }
    }
}

SQLRETURN set_autocommit(Connection &c, bool on)
{
    return SQLSetConnectOption(c.get(), SQL_AUTOCOMMIT, on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF);
}

// Runs "select x from t" on ST, as the program reads (a static, read-only
// cursor the stand-in serves) or as a plain forward-only read (the real
// driver's), prepared first or directly, and fetches the first row.
void open_reading(Statement &st, bool program_cursor, bool prepared)
{
    if (program_cursor) {
        ASSERT_EQ(SQLSetStmtOption(st.get(), SQL_CURSOR_TYPE, SQL_CURSOR_STATIC), SQL_SUCCESS);
        ASSERT_EQ(SQLSetStmtOption(st.get(), SQL_CONCURRENCY, SQL_CONCUR_READ_ONLY), SQL_SUCCESS);
    }
    SQLCHAR *sql = sql_text("select x from t");
    if (prepared) {
        ASSERT_EQ(SQLPrepare(st.get(), sql, SQL_NTS), SQL_SUCCESS) << st.diag();
        ASSERT_EQ(SQLExecute(st.get()), SQL_SUCCESS) << st.diag();
    } else {
        ASSERT_EQ(SQLExecDirect(st.get(), sql, SQL_NTS), SQL_SUCCESS) << st.diag();
    }
    ASSERT_EQ(SQLFetch(st.get()), SQL_SUCCESS) << st.diag();
    SQLULEN served = 9;
    SQLGetStmtAttr(st.get(), kServedByStandIn, &served, 0, nullptr);
    EXPECT_EQ(served, program_cursor ? 1u : 0u);
}

void transaction_end_closes_cursors(Conformance &t)
{
    for (Connection *c : {&t.odbc3, &t.odbc2}) {
        EXPECT_EQ(info_number<SQLUSMALLINT>(*c, SQL_CURSOR_COMMIT_BEHAVIOR), SQL_CB_CLOSE);
        EXPECT_EQ(info_number<SQLUSMALLINT>(*c, SQL_CURSOR_ROLLBACK_BEHAVIOR), SQL_CB_CLOSE);
    }
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT)").rc, SQL_SUCCESS);
    t.odbc3.exec("insert into t values ('a')");
    t.odbc3.exec("insert into t values ('b')");
    const struct {
        const char *what;
        bool odbc2;  // SQLTransact on an ODBC 2 connection, else SQLEndTran
        SQLUSMALLINT how;
        bool program_cursor;
    } cases[] = {
        {"commit, the program's cursor", false, SQL_COMMIT, true},
        {"rollback, the program's cursor", false, SQL_ROLLBACK, true},
        {"commit, forward-only", false, SQL_COMMIT, false},
        {"SQLTransact commit, the program's cursor", true, SQL_COMMIT, true},
        {"SQLTransact rollback, forward-only", true, SQL_ROLLBACK, false},
    };
    long rows = 2;
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        Connection &c = k.odbc2 ? t.odbc2 : t.odbc3;
        ASSERT_EQ(set_autocommit(c, false), SQL_SUCCESS) << c.diag();
        {
            Statement direct(c), prepared(c);
            open_reading(direct, k.program_cursor, false);
            open_reading(prepared, k.program_cursor, true);
            ASSERT_EQ(t.run(c, "insert into t values ('c')").rc, SQL_SUCCESS);
            ASSERT_EQ(k.odbc2 ? SQLTransact(t.env2.get(), c.get(), k.how)
                              : SQLEndTran(SQL_HANDLE_DBC, c.get(), static_cast<SQLSMALLINT>(k.how)),
                      SQL_SUCCESS) << c.diag();
            if (k.how == SQL_COMMIT)
                rows++;
            // Both cursors are closed: the driver manager, told SQL_CB_CLOSE,
            // takes the statements back to prepared or allocated and refuses
            // the fetch itself (function sequence error).  The statements
            // stay, and the prepared one runs again without being prepared
            // again.
            for (Statement *st : {&direct, &prepared}) {
                EXPECT_EQ(SQLFetch(st->get()), SQL_ERROR);
                EXPECT_EQ(first_state(SQL_HANDLE_STMT, st->get()), state_for(t, &c, "HY010", "S1010"));
            }
            ASSERT_EQ(SQLExecute(prepared.get()), SQL_SUCCESS) << prepared.diag();
            EXPECT_EQ(count_rows(prepared), rows);
            ASSERT_EQ(SQLExecDirect(direct.get(), sql_text("select x from t"), SQL_NTS), SQL_SUCCESS);
            EXPECT_EQ(count_rows(direct), rows);
        }
        ASSERT_EQ(set_autocommit(c, true), SQL_SUCCESS) << c.diag();
    }
    // Auto-commit off: a change waits, unseen by another connection, until
    // auto-commit goes on again, which commits it and so closes the cursors.
    ASSERT_EQ(set_autocommit(t.odbc3, false), SQL_SUCCESS);
    {
        Statement open(t.odbc3);
        open_reading(open, true, false);
        ASSERT_EQ(t.run(t.odbc3, "insert into t values ('d')").rc, SQL_SUCCESS);
        EXPECT_EQ(t.odbc2.query("select count(*) from t"), (std::vector<Row>{{std::to_string(rows)}}));
        ASSERT_EQ(set_autocommit(t.odbc3, true), SQL_SUCCESS) << t.odbc3.diag();
        // The driver manager does not know this commit: the driver refuses.
        EXPECT_EQ(SQLFetch(open.get()), SQL_ERROR);
        EXPECT_EQ(first_state(SQL_HANDLE_STMT, open.get()), "24000");
        char x[4];
        SQLLEN len;
        EXPECT_EQ(SQLGetData(open.get(), 1, SQL_C_CHAR, x, sizeof x, &len), SQL_ERROR);
        EXPECT_EQ(first_state(SQL_HANDLE_STMT, open.get()), "24000");
        // Closed (the driver manager still counts it open) and run again,
        // it reads as before.
        ASSERT_EQ(SQLFreeStmt(open.get(), SQL_CLOSE), SQL_SUCCESS);
        ASSERT_EQ(SQLExecDirect(open.get(), sql_text("select x from t"), SQL_NTS), SQL_SUCCESS);
        EXPECT_EQ(count_rows(open), rows + 1);
    }
    EXPECT_EQ(t.odbc2.query("select count(*) from t"), (std::vector<Row>{{std::to_string(++rows)}}));
    // Auto-commit on: each statement is committed as it runs; a rollback
    // has nothing left to undo.
    ASSERT_EQ(t.run(t.odbc3, "insert into t values ('e')").rc, SQL_SUCCESS);
    EXPECT_EQ(SQLEndTran(SQL_HANDLE_DBC, t.odbc3.get(), SQL_ROLLBACK), SQL_SUCCESS);
    EXPECT_EQ(t.odbc2.query("select count(*) from t"), (std::vector<Row>{{std::to_string(++rows)}}));
}

void isolation_read_committed(Conformance &t)
{
    for (Connection *c : {&t.odbc3, &t.odbc2}) {
        SCOPED_TRACE(c == &t.odbc3 ? "ODBC 3" : "ODBC 2");
        EXPECT_EQ(info_number<SQLUINTEGER>(*c, SQL_TXN_ISOLATION_OPTION), SQLUINTEGER(SQL_TXN_READ_COMMITTED));
        EXPECT_EQ(info_number<SQLUINTEGER>(*c, SQL_DEFAULT_TXN_ISOLATION), SQLUINTEGER(SQL_TXN_READ_COMMITTED));
        auto level = [&] {
            SQLUINTEGER value = 0;
            EXPECT_EQ(SQLGetConnectOption(c->get(), SQL_TXN_ISOLATION, &value), SQL_SUCCESS) << c->diag();
            return value;
        };
        EXPECT_EQ(level(), SQLUINTEGER(SQL_TXN_READ_COMMITTED));
        EXPECT_EQ(SQLSetConnectOption(c->get(), SQL_TXN_ISOLATION, SQL_TXN_READ_COMMITTED), SQL_SUCCESS) << c->diag();
        // The page is silent on another level: refused, as a value the
        // driver does not offer, rather than quietly changed.
        for (SQLULEN other : {SQL_TXN_READ_UNCOMMITTED, SQL_TXN_REPEATABLE_READ, SQL_TXN_SERIALIZABLE}) {
            SCOPED_TRACE(other);
            EXPECT_EQ(SQLSetConnectOption(c->get(), SQL_TXN_ISOLATION, other), SQL_ERROR);
            EXPECT_EQ(dbc_state(*c), state_for(t, c, "HY024", "S1009"));
            EXPECT_EQ(level(), SQLUINTEGER(SQL_TXN_READ_COMMITTED));
        }
    }
    SQLUINTEGER value = 0;
    EXPECT_EQ(SQLGetConnectAttr(t.odbc3.get(), SQL_ATTR_TXN_ISOLATION, &value, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(value, SQLUINTEGER(SQL_TXN_READ_COMMITTED));
    EXPECT_EQ(SQLSetConnectAttr(t.odbc3.get(), SQL_ATTR_TXN_ISOLATION,
                                reinterpret_cast<SQLPOINTER>(SQL_TXN_SERIALIZABLE), 0),
              SQL_ERROR);
    EXPECT_EQ(dbc_state(t.odbc3), "HY024");
}

void dbms_name(Conformance &t)
{
    for (Connection *c : {&t.odbc3, &t.odbc2})
        EXPECT_EQ(t.info(*c, SQL_DBMS_NAME), "ACCESS");
    // What the program asks for a new row's number after it.
    EXPECT_EQ(records::lastRecordNumberStatement(t.info(t.odbc3, SQL_DBMS_NAME)), "select @@IDENTITY");
}

void driver_connect_keywords(Conformance &t)
{
    const std::string name = t.file.filename().string(), dir = t.file.parent_path().string();
    const struct {
        const char *what;
        std::string text;
        bool connects;
    } cases[] = {
        {"Driver and DBQ", "Driver={" VO_DRIVER_NAME "};DBQ=" + t.file.string(), true},
        {"the program's text, FIL=MS Access", access_connection_text(t.file.string()), true},
        {"DBQ relative to DefaultDir", "Driver={" VO_DRIVER_NAME "};DBQ=" + name + ";DefaultDir=" + dir, true},
        {"no DBQ", "Driver={" VO_DRIVER_NAME "};DefaultDir=" + dir, false},
        {"a DBQ with no file", "Driver={" VO_DRIVER_NAME "};DBQ=" + (t.tmp / "none.mdb").string(), false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        Connection c(t.env3);
        SQLRETURN rc = c.driver_connect(k.text);
        EXPECT_EQ(SQL_SUCCEEDED(rc), k.connects) << c.diag();
        if (k.connects) {
            EXPECT_EQ(c.query("select 1"), (std::vector<Row>{{"1"}}));
        }
    }
}

void connection_dead(Conformance &t)
{
    SQLUINTEGER dead = 99;
    SQLRETURN rc = SQLGetConnectAttr(t.odbc3.get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    // A file database has no connection to lose: an open one is never dead.
    ASSERT_TRUE(SQL_SUCCEEDED(rc)) << t.odbc3.diag();
    EXPECT_EQ(dead, SQLUINTEGER(SQL_CD_FALSE));
}

// A connection with a transaction open is not let go: the program rolls
// back before it disconnects, or the connection and its locks would live on.
void disconnect_in_transaction(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT)").rc, SQL_SUCCESS);
    Connection c(t.env2);
    ASSERT_TRUE(SQL_SUCCEEDED(c.driver_connect(access_connection_text(t.file.string())))) << c.diag();
    ASSERT_EQ(set_autocommit(c, false), SQL_SUCCESS) << c.diag();
    ASSERT_EQ(t.run(c, "insert into t values ('a')").rc, SQL_SUCCESS);
    EXPECT_EQ(SQLDisconnect(c.get()), SQL_ERROR);
    EXPECT_EQ(first_state(SQL_HANDLE_DBC, c.get()), "25000");
    // Still connected, the transaction still open: another program waits
    // for it, and its row is not seen.
    EXPECT_EQ(t.odbc3.query("select count(*) from t"), (std::vector<Row>{{"0"}}));
    ASSERT_EQ(SQLTransact(t.env2.get(), c.get(), SQL_ROLLBACK), SQL_SUCCESS) << c.diag();
    EXPECT_EQ(t.run(t.odbc3, "insert into t values ('b')").rc, SQL_SUCCESS);
    EXPECT_EQ(t.odbc3.query("select x from t"), (std::vector<Row>{{"b"}}));
}

const Behaviour behaviours[] = {
    {"SQL_QUERY_TIMEOUT on a statement is refused, set or read",
     "SQLSetStmtOption (Desktop Database Drivers): SQL_QUERY_TIMEOUT \"Not supported.\"",
     statement_options_refused},
    {"SQL_QUERY_TIMEOUT as a connection's default is refused",
     "silent: SQLSetConnectOption (Access Driver) lists no SQL_QUERY_TIMEOUT; ODBC 2 passes a "
     "statement option set on a connection to its statements, whose page says not supported",
     connection_query_timeout_refused},
    {"SQL_LOGIN_TIMEOUT on a connection is refused, set or read",
     "SQLSetConnectOption (Access Driver): SQL_LOGIN_TIMEOUT \"Not supported.\"",
     login_timeout_refused},
    {"SQL_ASYNC_ENABLE and SQL_SIMULATE_CURSOR are refused; SQL_MAX_ROWS and SQL_KEYSET_SIZE stay 0",
     "SQLSetStmtOption (Desktop Database Drivers): S1C00 for SQL_ASYNC_ENABLE, \"Not supported\", "
     "01S02 (Option value changed) for another value than 0",
     other_statement_options},
    {"SQL_PACKET_SIZE, SQL_QUIET_MODE and SQL_TRANSLATE_OPTION are refused",
     "SQLSetConnectOption (Access Driver): \"Not supported.\"", other_connection_options},
    {"CREATE_DB makes an empty database, and refuses an existing file",
     "SQLConfigDataSource (Access Driver): CREATE_DB", create_db},
    {"CREATE_DBV4 makes a Jet 4.0 file; on CREATE_DB's older format select @@IDENTITY fails",
     "SQLConfigDataSource keywords (Microsoft KB 126606): CREATE_DBV4 makes a Jet 4.0 file, "
     "CREATE_DB leaves the version to the driver; Jet OLE DB Provider Version 4.0 Supports "
     "SELECT @@Identity (Microsoft KB 232144): \"works with Jet 4.0 databases but not with older "
     "formats\" (refused, the stricter reading; SQLSTATE HY000)",
     create_dbv4},
    {"commit and rollback close every cursor of the connection; auto-commit on or off",
     "SQLGetInfo Returned Values for Access: SQL_CURSOR_COMMIT_BEHAVIOR and "
     "SQL_CURSOR_ROLLBACK_BEHAVIOR SQL_CB_CLOSE; SQLTransact (Access Driver): SQL_COMMIT and "
     "SQL_ROLLBACK; SQLSetConnectOption (Access Driver): SQL_AUTOCOMMIT on or off; Effect of "
     "Transactions on Cursors and Prepared Statements (ODBC): prepared statements stay; "
     "SQLSetConnectAttr (ODBC): switching auto-commit on commits.  Silent on whether a "
     "statement committed by auto-commit closes other cursors: the stand-in leaves them open",
     transaction_end_closes_cursors},
    {"the isolation level is read committed, and no other can be set",
     "SQLGetInfo Returned Values for Access: SQL_TXN_ISOLATION_OPTION and "
     "SQL_DEFAULT_TXN_ISOLATION SQL_TXN_READ_COMMITTED; SQLSetConnectOption (Access Driver): "
     "SQL_TXN_ISOLATION is always SQL_TXN_READ_COMMITTED; silent on setting another: refused "
     "(SQLSetConnectAttr (ODBC): HY024 Invalid attribute value)", isolation_read_committed},
    {"SQL_DBMS_NAME is ACCESS, for which the program asks select @@IDENTITY",
     "SQLGetInfo Returned Values for Access: SQL_DBMS_NAME \"ACCESS\"", dbms_name},
    {"SQLDriverConnect takes Driver and DBQ, DefaultDir for a relative DBQ, and FIL",
     "SQLDriverConnect (Access Driver): DBQ and FIL supported, Driver and DBQ required; "
     "silent on DefaultDir (SQLConfigDataSource (Access Driver) names it)",
     driver_connect_keywords},
    {"SQLDisconnect with a transaction open fails and keeps the transaction",
     "silent on the driver pages; SQLDisconnect (ODBC): 25000 Invalid transaction state, \"The "
     "transaction remains active\"", disconnect_in_transaction},
    {"SQL_ATTR_CONNECTION_DEAD: an open connection is never dead",
     "silent on the driver pages; SQLGetConnectAttr (ODBC): SQL_CD_FALSE while the connection is "
     "active", connection_dead},
};

INSTANTIATE_TEST_SUITE_P(AccessDriverConnection, Conformance, ::testing::ValuesIn(behaviours),
                         [](const auto &info) { return test_name(info.param.what); });

}  // namespace
