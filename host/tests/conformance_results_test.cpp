// Reading results as the Access driver documents it: cursors, row sets, SQLGetData,
// SQLMoreResults, prepared statements and several results at once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "conformance_support.h"
#include "odbc_test_support.h"

using namespace vo_test;

namespace {

// SQLMoreResults is asked twice after three kinds of statement: a result on a static read-only
// cursor, a result on the default cursor, and an insert with no result. Each time the driver must
// answer no data, and must close any open cursor in doing so.
void more_results(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT)").rc, SQL_SUCCESS);
    t.odbc3.exec("insert into t values ('a')");
    // Each case pairs a statement with whether the statement handle asks for a static, read-only
    // cursor before it runs.
    const struct {
        const char *sql;
        bool static_cursor;
    } cases[] = {{"select x from t", true},  // a result the stand-in serves
                 {"select x from t", false},
                 {"insert into t values ('b')", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        Statement st(t.odbc3);
        // Both attributes are set in the ODBC 3 form, SQLSetStmtAttr with the value passed as a
        // pointer; the other tests use the ODBC 2 SQLSetStmtOption.
        if (c.static_cursor) {
            SQLSetStmtAttr(st.get(), SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0);
            SQLSetStmtAttr(st.get(), SQL_ATTR_CONCURRENCY, reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);
        }
        ASSERT_EQ(SQLExecDirect(st.get(), sql_text(c.sql), SQL_NTS), SQL_SUCCESS);
        EXPECT_EQ(SQLMoreResults(st.get()), SQL_NO_DATA);
        // The second call shows that no data repeats, rather than turning into an error once the
        // first call has ended the results.
        EXPECT_EQ(SQLMoreResults(st.get()), SQL_NO_DATA);
        // SQL_SUCCEEDED is false for both SQL_ERROR and SQL_NO_DATA, so either answer shows that
        // no row can still be fetched.
        EXPECT_FALSE(SQL_SUCCEEDED(SQLFetch(st.get())));  // the cursor is closed
    }
}

// Several results read at once on one connection, as the search reads its
// statements side by side.
void results_open_at_once(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT)").rc, SQL_SUCCESS);
    for (const char *x : {"1", "2", "3"})
        t.odbc3.exec(std::string("insert into t values ('") + x + "')");
    // In ODBC, 0 for SQL_MAX_CONCURRENT_ACTIVITIES means no fixed limit on active statements on a
    // connection.
    EXPECT_EQ(info_number<SQLUSMALLINT>(t.odbc3, SQL_MAX_CONCURRENT_ACTIVITIES), 0) << "no limit";
    // Both statements are executed before either is fetched, so two results are open on the
    // connection together.
    Statement a(t.odbc3), b(t.odbc3);
    for (Statement *st : {&a, &b}) {
        SQLSetStmtOption(st->get(), SQL_CURSOR_TYPE, SQL_CURSOR_STATIC);
        SQLSetStmtOption(st->get(), SQL_CONCURRENCY, SQL_CONCUR_READ_ONLY);
        ASSERT_EQ(SQLExecDirect(st->get(), sql_text("select x from t order by x"), SQL_NTS), SQL_SUCCESS);
    }
    std::string read;
    // The outer loop walks rows and the inner loop alternates the statements, so the reads
    // interleave a, b, a, b. With rows '1', '2', '3' sorted, the text read is "112233".
    for (int i = 0; i < 3; i++)
        for (Statement *st : {&a, &b}) {
            // Four bytes hold the one-character value and its terminator.
            char x[4] = "";
            SQLLEN len = 0;
            ASSERT_EQ(SQLFetch(st->get()), SQL_SUCCESS);
            ASSERT_EQ(SQLGetData(st->get(), 1, SQL_C_CHAR, x, sizeof x, &len), SQL_SUCCESS);
            read += x;
        }
    EXPECT_EQ(read, "112233");
}

// Checks that a static or forward-only cursor takes SQL_CONCUR_READ_ONLY and reports both settings
// back. Only the static cursor is then scrolled in row sets and refused an update through
// SQLSetPos.
void static_read_only_cursor(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT)").rc, SQL_SUCCESS);
    for (const char *x : {"1", "2", "3", "4", "5"})
        t.odbc3.exec(std::string("insert into t values ('") + x + "')");
    for (SQLULEN type : {SQL_CURSOR_STATIC, SQL_CURSOR_FORWARD_ONLY}) {
        SCOPED_TRACE(type == SQL_CURSOR_STATIC ? "static" : "forward-only");
        Statement st(t.odbc3);
        // One variable is reused for each read-back; every read overwrites it before it is
        // compared.
        SQLULEN value = 0;
        EXPECT_EQ(SQLSetStmtOption(st.get(), SQL_CURSOR_TYPE, type), SQL_SUCCESS) << st.diag();
        EXPECT_EQ(SQLSetStmtOption(st.get(), SQL_CONCURRENCY, SQL_CONCUR_READ_ONLY), SQL_SUCCESS) << st.diag();
        EXPECT_EQ(SQLGetStmtOption(st.get(), SQL_CURSOR_TYPE, &value), SQL_SUCCESS);
        EXPECT_EQ(value, type);
        EXPECT_EQ(SQLGetStmtOption(st.get(), SQL_CONCURRENCY, &value), SQL_SUCCESS);
        EXPECT_EQ(value, SQLULEN(SQL_CONCUR_READ_ONLY));
        // The same concurrency is read through the ODBC 3 call as well, so the ODBC 2 and ODBC 3
        // paths must agree.
        EXPECT_EQ(SQLGetStmtAttr(st.get(), SQL_ATTR_CONCURRENCY, &value, 0, nullptr), SQL_SUCCESS);
        EXPECT_EQ(value, SQLULEN(SQL_CONCUR_READ_ONLY));
        // A forward-only cursor is only counted through; scrolling is tried on the static one
        // alone.
        if (type != SQL_CURSOR_STATIC) {
            ASSERT_EQ(SQLExecDirect(st.get(), sql_text("select x from t order by x"), SQL_NTS), SQL_SUCCESS);
            EXPECT_EQ(count_rows(st), 5);
            continue;
        }
        // The program's listing: row sets of SQL_ROWSET_SIZE rows with
        // SQLExtendedFetch, scrolling both ways.
        EXPECT_EQ(SQLSetStmtOption(st.get(), SQL_ROWSET_SIZE, 2), SQL_SUCCESS) << st.diag();
        EXPECT_EQ(SQLGetStmtOption(st.get(), SQL_ROWSET_SIZE, &value), SQL_SUCCESS);
        EXPECT_EQ(value, 2u);
        ASSERT_EQ(SQLExecDirect(st.get(), sql_text("select x from t order by x"), SQL_NTS), SQL_SUCCESS);
        // Column-wise binding: with a buffer length of sizeof x[0] = 4, row i of the row set lands
        // in x[i] and its length in len[i].
        char x[2][4] = {};
        SQLLEN len[2] = {};
        ASSERT_EQ(SQLBindCol(st.get(), 1, SQL_C_CHAR, x, sizeof x[0], len), SQL_SUCCESS);
        // The steps run over five rows in sets of two. NEXT gives 1-2, 3-4, then 5 with an empty
        // slot, then no data. PRIOR from past the end gives the last full set, 4-5. ABSOLUTE 3
        // starts at row 3. RELATIVE -1 from a set starting at row 4 starts at row 3.
        const struct {
            SQLUSMALLINT how;
            SQLLEN row;
            SQLRETURN rc;
            std::string rows;  // the row set's values, "-" for no row
        } steps[] = {
            {SQL_FETCH_NEXT, 0, SQL_SUCCESS, "12"},   {SQL_FETCH_NEXT, 0, SQL_SUCCESS, "34"},
            {SQL_FETCH_NEXT, 0, SQL_SUCCESS, "5-"},   {SQL_FETCH_NEXT, 0, SQL_NO_DATA, ""},
            {SQL_FETCH_PRIOR, 0, SQL_SUCCESS, "45"},  {SQL_FETCH_FIRST, 0, SQL_SUCCESS, "12"},
            {SQL_FETCH_ABSOLUTE, 3, SQL_SUCCESS, "34"}, {SQL_FETCH_LAST, 0, SQL_SUCCESS, "45"},
            {SQL_FETCH_RELATIVE, -1, SQL_SUCCESS, "34"},  // by rows, not row sets
        };
        for (const auto &s : steps) {
            SCOPED_TRACE(std::to_string(s.how) + " " + std::to_string(s.row));
            // Both the count and the statuses start at 99, so a slot the driver leaves unwritten
            // shows in the comparison.
            SQLULEN fetched = 99;
            SQLUSMALLINT status[2] = {99, 99};
            ASSERT_EQ(SQLExtendedFetch(st.get(), s.how, s.row, &fetched, status), s.rc) << st.diag();
            if (s.rc != SQL_SUCCESS)
                continue;
            std::string got;
            // A fetched row is taken as len[i] bytes of its buffer. SQL_ROW_NOROW gives "-", and
            // any other status gives "?", which no expected string holds.
            for (size_t i = 0; i < 2; i++)
                got += status[i] == SQL_ROW_SUCCESS ? std::string(x[i], static_cast<size_t>(len[i]))
                                                    : std::string(status[i] == SQL_ROW_NOROW ? "-" : "?");
            EXPECT_EQ(got, s.rows);
            // A row set with an empty slot must report one row fetched, otherwise two; for "5-"
            // that is 1.
            EXPECT_EQ(fetched, static_cast<SQLULEN>(s.rows.find('-') == std::string::npos ? 2 : 1));
        }
        // Read-only: no row changes through it.
        EXPECT_EQ(SQLSetPos(st.get(), 1, SQL_UPDATE, SQL_LOCK_NO_CHANGE), SQL_ERROR);
    }
}

// The row holds a MEMO between short text columns. Each pass binds only the last column and reads
// the others with SQLGetData after the fetch, the long value in pieces and the rest backwards.
void get_data_any_column(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (a TEXT, b TEXT, c MEMO, d TEXT)").rc, SQL_SUCCESS);
    const std::string long_text = repeat("单", 600);  // over 510 characters
    ASSERT_EQ(t.run(t.odbc3, "insert into t values ('a', 'b', ?, 'd')", {long_text}).rc, SQL_SUCCESS);
    // The same reads run once on a static read-only cursor and once on the default forward-only
    // cursor.
    for (bool program_cursor : {true, false}) {
        SCOPED_TRACE(program_cursor ? "the program's cursor" : "forward-only");
        Statement st(t.odbc3);
        if (program_cursor) {
            SQLSetStmtOption(st.get(), SQL_CURSOR_TYPE, SQL_CURSOR_STATIC);
            SQLSetStmtOption(st.get(), SQL_CONCURRENCY, SQL_CONCUR_READ_ONLY);
        }
        // Column 4 bound, columns 1 to 3 read after it, backwards.
        char d[8] = "";
        SQLLEN dlen = 0;
        // The binding is made before execution, so SQLFetch fills d itself; columns 1 to 3 lie
        // before this bound column.
        ASSERT_EQ(SQLBindCol(st.get(), 4, SQL_C_CHAR, d, sizeof d, &dlen), SQL_SUCCESS);
        ASSERT_EQ(SQLExecDirect(st.get(), sql_text("select a, b, c, d from t"), SQL_NTS), SQL_SUCCESS);
        ASSERT_EQ(SQLFetch(st.get()), SQL_SUCCESS);
        EXPECT_EQ(std::string(d), "d");
        std::string c;
        // 256 bytes is far shorter than the 600-character text, so several SQLGetData calls are
        // needed.
        char chunk[256];
        SQLLEN len = 0;
        SQLRETURN rc;
        // The long text in pieces: the first length told is at least the
        // text's (Jet 4.0 may tell twice as much past 510 characters; the
        // stand-in tells the exact length), and the pieces end with
        // SQL_NO_DATA, which is what a reader must go by.
        bool first = true;
        // Every piece but the last comes back truncated, and a further call after the last piece
        // answers SQL_NO_DATA, which ends the loop.
        while ((rc = SQLGetData(st.get(), 3, SQL_C_CHAR, chunk, sizeof chunk, &len)) != SQL_NO_DATA) {
            ASSERT_TRUE(SQL_SUCCEEDED(rc)) << st.diag();
            // Only the first call is checked, because later calls report what remains of the value
            // rather than its full length.
            if (first) {
                EXPECT_EQ(len, static_cast<SQLLEN>(long_text.size()));
            }
            first = false;
            // Appending as a C string relies on the driver ending each piece with a terminator
            // within the buffer.
            c += chunk;
        }
        EXPECT_EQ(c, long_text);
        // Columns 2 and 1 are read after column 3, going backwards from the column read last.
        for (SQLUSMALLINT col : {2, 1}) {
            char v[8] = "";
            ASSERT_EQ(SQLGetData(st.get(), col, SQL_C_CHAR, v, sizeof v, &len), SQL_SUCCESS) << st.diag();
            EXPECT_EQ(std::string(v), col == 1 ? "a" : "b");
        }
    }
}

// The first half checks that a statement naming two columns but giving one value is prepared
// without complaint and fails only when executed. The second half prepares one parameterised
// insert and runs it twice.
void prepare_then_execute(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (a TEXT, b TEXT)").rc, SQL_SUCCESS);
    // Too few values for the columns named: prepared without a word, it
    // fails when it runs.
    Statement st(t.odbc3);
    EXPECT_EQ(SQLPrepare(st.get(), sql_text("insert into t (a, b) values ('x')"), SQL_NTS), SQL_SUCCESS);
    EXPECT_EQ(SQLExecute(st.get()), SQL_ERROR);
    // A count of 0 shows the failed execution added no row.
    EXPECT_EQ(t.odbc3.query("select count(*) from t"), (std::vector<Row>{{"0"}}));
    // A good statement, prepared once, runs as often as asked.
    char value[8] = "";
    // SQL_NTS makes the driver measure the value by its terminator at each execution, so the
    // buffer length of 0 passed below is not used for input.
    SQLLEN ind = SQL_NTS;
    ASSERT_EQ(SQLPrepare(st.get(), sql_text("insert into t (a) values (?)"), SQL_NTS), SQL_SUCCESS) << st.diag();
    // The parameter is bound to the address of value, so rewriting value before each SQLExecute
    // changes what is inserted without binding again.
    ASSERT_EQ(SQLBindParameter(st.get(), 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, value, 0, &ind),
              SQL_SUCCESS);
    for (const char *v : {"p", "q"}) {
        std::strcpy(value, v);
        EXPECT_EQ(SQLExecute(st.get()), SQL_SUCCESS) << st.diag();
    }
    EXPECT_EQ(t.odbc3.query("select a from t order by a"), (std::vector<Row>{{"p"}, {"q"}}));
}

// Each entry gives the behaviour checked, the driver documentation it follows, and the function
// that checks it.
const Behaviour behaviours[] = {
    {"SQLMoreResults always answers no data", "SQLMoreResults (Desktop Database Drivers)",
     more_results},
    {"several results are read at once on one connection",
     "SQLGetInfo Returned Values for Access: SQL_MAX_CONCURRENT_ACTIVITIES 0 (no limit)",
     results_open_at_once},
    {"a static or forward-only cursor is read-only as asked; row sets with SQLExtendedFetch",
     "SQLSetScrollOptions (Desktop Database Drivers): forward and static cursors are supported "
     "for SQL_CONCUR_READ_ONLY; silent on SQL_ROWSET_SIZE and SQLExtendedFetch: as the ODBC "
     "pages (SQLExtendedFetch (ODBC)), scrolling both ways", static_read_only_cursor},
    {"SQLGetData reads any column in any order, long text in pieces",
     "SQLGetData (Desktop Database Drivers): any column, whether or not bound columns follow, in "
     "any order; past 510 characters Jet 4.0 may tell twice the length, the stand-in tells the "
     "exact one (a reader goes by SQL_NO_DATA)", get_data_any_column},
    {"a prepared statement runs as often as asked; a malformed one never runs",
     "SQLPrepare (Desktop Database Drivers): a wrong number of columns is an error at execution, "
     "not at preparation (the program checks both calls)",
     prepare_then_execute},
};

// One parameterised Conformance test is made for each entry, named by test_name from the behaviour
// text.
INSTANTIATE_TEST_SUITE_P(AccessDriverResults, Conformance, ::testing::ValuesIn(behaviours),
                         [](const auto &info) { return test_name(info.param.what); });

}  // namespace
