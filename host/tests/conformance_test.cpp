// The stand-in against Microsoft's documentation of the Access driver: one
// row per documented behaviour, naming the page it comes from ("ODBC" pages
// are Microsoft's ODBC Programmer's Reference, the others its ODBC Desktop
// Database Drivers / Access driver pages).  Where the documentation is
// silent the row says so, and the stand-in takes the stricter reading, the
// one under which a fault shows rather than hides.
//
// Open, as the pages leave them (the stand-in counts characters, a GBK
// double-byte character as one; the program keeps within either reading
// or avoids the question):
// - whether the driver counts a GBK value's length in bytes or characters:
//   a TEXT(n) value, a record's 2,000, a 255-character constant, a
//   statement's 65,000;
// - whether "*", "?" and "#" in a LIKE pattern reach Jet as its wildcards
//   (the program writes them as bracket lists);
// - whether a GBK character whose second byte is 0x7C counts as a "|" in a
//   string constant (the program writes it as "_" there).
#include <gtest/gtest.h>
#include <odbcinst.h>

#include <cctype>
#include <cstring>
#include <string>

#include "odbc_test_support.h"
#include "records/schema.h"
#include "records/sql_text.h"

using namespace vo_test;

namespace {

// What run reports for one execution: rows compare the return code and the SQLSTATE, and search
// the full diagnostic text when a message must name something, such as "65,000" or a column.
struct Outcome {
    SQLRETURN rc;
    std::string state;  // of the first diagnostic record
    std::string diag;   // all records
};

class Conformance;

// One table row: what becomes the test's name through test_name and its printed form through
// PrintTo, source is recorded and traced by the one test, and check does the work against the
// fixture.
struct Behaviour {
    const char *what;
    const char *source;
    void (*check)(Conformance &);
};

// gtest finds this by argument-dependent lookup and prints a row by its description rather than by
// the struct's bytes.
void PrintTo(const Behaviour &b, std::ostream *os)
{
    *os << b.what;
}

// Every row gets a new database file in a temporary directory of its own and two open connections
// to it, one from an ODBC 3 environment and one from an ODBC 2 environment, so a check can compare
// the SQLSTATE spellings of both versions.
class Conformance : public ::testing::TestWithParam<Behaviour> {
protected:
    void SetUp() override
    {
        // The file must exist before either connection opens it; a fatal failure in the loop below
        // ends SetUp, and gtest then skips the row's check.
        make_database(file);
        for (Connection *c : {&odbc3, &odbc2})
            ASSERT_TRUE(SQL_SUCCEEDED(c->driver_connect(access_connection_text(file.string()))))
                << c->diag();
    }

public:
    // SQLExecDirect on a statement of its own, with text parameters as the
    // Access driver takes them (SQL_VARCHAR, or SQL_LONGVARCHAR past 255).
    static Outcome run(Connection &c, const std::string &sql,
                       const std::vector<std::optional<std::string>> &params = {})
    {
        // A statement of its own per call, so one row's bindings and attributes never reach the
        // next call.
        Statement st(c);
        std::vector<std::string> values;
        // Indicators are sized up front and values reserved because SQLBindParameter keeps the
        // addresses of both; a reallocation while the loop pushes values would move a string bound
        // earlier, short ones included, since their characters live inside the string object.
        std::vector<SQLLEN> inds(params.size());
        values.reserve(params.size());
        for (size_t i = 0; i < params.size(); i++) {
            // A NULL parameter still binds a real, empty buffer; SQL_NULL_DATA in its indicator is
            // what makes it NULL.
            values.push_back(params[i].value_or(""));
            // The indicator is the length in bytes, while the column size below is counted in
            // characters, a GBK double-byte character as one.
            inds[i] = params[i] ? static_cast<SQLLEN>(values[i].size()) : SQL_NULL_DATA;
            size_t chars = gbk_chars(values[i]);
            // Up to 255 characters binds as SQL_VARCHAR of size 255; more binds as SQL_LONGVARCHAR
            // of exactly that many characters, so 256 characters gives SQL_LONGVARCHAR 256, since
            // a SQL_VARCHAR over 255 is refused at binding (see parameter_sizes).
            SQLBindParameter(st.get(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                             SQL_C_CHAR, chars > 255 ? SQL_LONGVARCHAR : SQL_VARCHAR,
                             chars > 255 ? chars : 255, 0, values[i].data(), 0, &inds[i]);
        }
        SQLRETURN rc = SQLExecDirect(st.get(), sql_text(sql), SQL_NTS);
        // Diagnostics are read while st still exists; first_state gives only the first record's
        // SQLSTATE, so with several records only that one is compared.
        return {rc, first_state(SQL_HANDLE_STMT, st.get()), st.diag()};
    }

    // Whether SUBJECT LIKE PATTERN, both as parameters: "1", "0", or the
    // failure's SQLSTATE.
    std::string like(const std::string &subject, const std::string &pattern)
    {
        Statement st(odbc3);
        // Both indicators are byte lengths and never SQL_NULL_DATA, so an empty subject or pattern
        // is an empty string, not NULL.
        SQLLEN ind[2] = {static_cast<SQLLEN>(subject.size()), static_cast<SQLLEN>(pattern.size())};
        const std::string *values[2] = {&subject, &pattern};
        for (SQLUSMALLINT i = 0; i < 2; i++) {
            bool long_text = gbk_chars(*values[i]) > 255;
            // The const_cast only satisfies the pointer type of the call: an input parameter is
            // read, not written.
            SQLBindParameter(st.get(), i + 1, SQL_PARAM_INPUT, SQL_C_CHAR,
                             long_text ? SQL_LONGVARCHAR : SQL_VARCHAR,
                             long_text ? values[i]->size() : 255, 0,
                             const_cast<char *>(values[i]->data()), 0, &ind[i]);
        }
        // Eight bytes are room for the "1" or "0" the select returns and its terminator.
        char result[8] = "";
        SQLLEN len = 0;
        // The three calls stop at the first failure, whose diagnostics stay on the statement; an
        // unclosed bracket list, for one, comes back as "HY000" (see like_invalid_pattern).
        if (!SQL_SUCCEEDED(SQLExecDirect(st.get(), sql_text("select ? like ?"), SQL_NTS)) ||
            !SQL_SUCCEEDED(SQLFetch(st.get())) ||
            !SQL_SUCCEEDED(SQLGetData(st.get(), 1, SQL_C_CHAR, result, sizeof result, &len)))
            return first_state(SQL_HANDLE_STMT, st.get());
        return result;
    }

    // SQLGetInfo's text answer.
    static std::string info(Connection &c, SQLUSMALLINT type)
    {
        char text[64] = "";
        // len starts at -1 so a length the call never writes gives an empty string rather than an
        // arbitrary count.
        SQLSMALLINT len = -1;
        // A failure returns its SQLSTATE inside "(error ...)", which no expected answer such as
        // "N" equals, so the caller's check fails with the state in its message.
        if (!SQL_SUCCEEDED(SQLGetInfo(c.get(), type, text, sizeof text, &len)))
            return "(error " + first_state(SQL_HANDLE_DBC, c.get()) + ")";
        return std::string(text, len >= 0 ? static_cast<size_t>(len) : 0);
    }

    // The unit table as the program creates it: its definition with the
    // square brackets turned into the driver's quote character.
    void create_unit_table(Connection &c, char quote = '`')
    {
        // replaceBrackets swaps the definition's square brackets for quote; the default back quote
        // is the identifier quote the driver reports (see identifier_quote), and unit_table runs
        // the definition unchanged for the bracket form.
        const std::string ddl = records::replaceBrackets(records::tableDefinition(), quote);
        Outcome o = run(c, ddl);
        // A fatal assertion here returns from this function only; a caller carries on after it
        // unless it checks for the failure itself.
        ASSERT_TRUE(SQL_SUCCEEDED(o.rc)) << o.diag;
    }

    // Members are built in declaration order: tmp before file, a path inside it, and each
    // environment before the connection made from it; they are destroyed in the reverse order.
    TempDir tmp;
    fs::path file = tmp / "Database1.mdb";
    Environment env3{SQL_OV_ODBC3}, env2{SQL_OV_ODBC2};
    Connection odbc3{env3}, odbc2{env2};
};

// SQLSTATE by the client's ODBC version.
std::string state_for(Conformance &t, Connection *c, const char *odbc3, const char *odbc2)
{
    // Any connection other than the fixture's ODBC 3 one gets the ODBC 2 spelling, so state_for(t,
    // c, "HYC00", "S1C00") gives "S1C00" for odbc2.
    return c == &t.odbc3 ? odbc3 : odbc2;
}

// The first SQLSTATE left on a connection handle, for the refusals made there rather than on a
// statement.
std::string dbc_state(Connection &c)
{
    return first_state(SQL_HANDLE_DBC, c.get());
}

// n copies of s; repeat("单", 255) is 255 characters however many bytes each takes.
std::string repeat(const std::string &s, size_t n)
{
    std::string out;
    for (size_t i = 0; i < n; i++)
        out += s;
    return out;
}

void statement_options_refused(Conformance &t)
{
    // Each connection tries the ODBC 3 attribute and the ODBC 2 option, to set and to read, and
    // each is refused with the optional-feature state of its version, HYC00 or S1C00.
    for (Connection *c : {&t.odbc3, &t.odbc2}) {
        SCOPED_TRACE(c == &t.odbc3 ? "ODBC 3" : "ODBC 2");
        const std::string refused = state_for(t, c, "HYC00", "S1C00");
        Statement st(*c);
        SQLULEN value = 99;
        // Integer attributes travel in the pointer argument itself, hence the cast of 15.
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
    // The ODBC 2 connection tries both option calls, the ODBC 3 one only the attribute set; all
    // are refused, with S1C00 and HYC00.
    EXPECT_EQ(SQLSetConnectOption(t.odbc2.get(), SQL_QUERY_TIMEOUT, 15), SQL_ERROR);
    EXPECT_EQ(dbc_state(t.odbc2), "S1C00");
    EXPECT_EQ(SQLGetConnectOption(t.odbc2.get(), SQL_QUERY_TIMEOUT, &value), SQL_ERROR);
    EXPECT_EQ(dbc_state(t.odbc2), "S1C00");
    EXPECT_EQ(SQLSetConnectAttr(t.odbc3.get(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0), SQL_ERROR);
    EXPECT_EQ(dbc_state(t.odbc3), "HYC00");
}

void login_timeout_refused(Conformance &t)
{
    // Each open connection refuses the login timeout through the attribute set, the option set and
    // the attribute read, all with the same state.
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
    // Its return code is left unchecked: only that the connection then opens is the point.
    SQLSetConnectOption(early.get(), SQL_LOGIN_TIMEOUT, 15);
    EXPECT_TRUE(SQL_SUCCEEDED(early.driver_connect(access_connection_text(t.file.string()))))
        << early.diag();
}

void other_statement_options(Conformance &t)
{
    // One ODBC 3 statement serves all the options below.
    Statement st(t.odbc3);
    const struct {
        SQLINTEGER attr;
        SQLULEN value;
    } refused[] = {{SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON},
                   {SQL_ATTR_SIMULATE_CURSOR, SQL_SC_UNIQUE}};
    // Each refused attribute must leave HYC00 as the statement's first state.
    for (const auto &r : refused) {
        SCOPED_TRACE(r.attr);
        EXPECT_EQ(SQLSetStmtAttr(st.get(), r.attr, reinterpret_cast<SQLPOINTER>(r.value), 0), SQL_ERROR);
        EXPECT_EQ(first_state(SQL_HANDLE_STMT, st.get()), "HYC00");
    }
    // Held at 0: another value comes back changed, with a warning.  (The
    // driver manager itself answers SQL_KEYSET_SIZE on a forward-only cursor.)
    SQLULEN value = 99;
    // Asking for 10 rows succeeds with a warning, 01S02, and the value read back is 0.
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
    // Each entry is either set through SQLSetConnectAttr with its value or read through
    // SQLGetConnectAttr; both ways must fail with HYC00 on the ODBC 3 connection.
    for (const auto &r : refused) {
        // The trace names the attribute by number and whether it was set or read.
        SCOPED_TRACE(std::to_string(r.attr) + (r.set ? " set" : " read"));
        SQLULEN value = 0;
        EXPECT_EQ(r.set ? SQLSetConnectAttr(t.odbc3.get(), r.attr, r.value, 0)
                        : SQLGetConnectAttr(t.odbc3.get(), r.attr, &value, 0, nullptr),
                  SQL_ERROR);
        EXPECT_EQ(dbc_state(t.odbc3), "HYC00");
    }
}

void identifier_quote(Conformance &t)
{
    char quote[8] = "";
    SQLSMALLINT len = 0;
    // len is the answer's byte length, so "`" compares as exactly one character.
    ASSERT_EQ(SQLGetInfo(t.odbc3.get(), SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &len), SQL_SUCCESS);
    EXPECT_EQ(std::string(quote, len), "`");
    // Back quotes, and Access's own brackets, around names that need them.
    for (const char *sql : {"create table `单位(信息)` (`a b` TEXT(10), [c<d>] TEXT(10))",
                            "insert into `单位(信息)` (`a b`, [c<d>]) values ('x', 'y')",
                            "insert into [单位(信息)] ([a b], `c<d>`) values ('z', 'w')"}) {
        // The table and column names each need quoting; the two inserts quote them the opposite
        // ways, so both forms must reach the same table and columns.
        Outcome o = t.run(t.odbc3, sql);
        EXPECT_EQ(o.rc, SQL_SUCCESS) << sql << ": " << o.diag;
    }
    // Ordered by the first column, 'x' comes before 'z', one row from each insert.
    EXPECT_EQ(t.odbc3.query("select `a b`, [c<d>] from `单位(信息)` order by 1"),
              (std::vector<Row>{{"x", "y"}, {"z", "w"}}));
}

void single_quoted_constants(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT)").rc, SQL_SUCCESS);
    // Each of these double-quoted strings is a syntax error, 42000, whether selected, inserted or
    // compared.
    for (const char *sql : {"select \"x\"", "insert into t values (\"abc\")",
                            "select x from t where x = \"abc\""}) {
        Outcome o = t.run(t.odbc3, sql);
        EXPECT_EQ(o.rc, SQL_ERROR) << sql;
        EXPECT_EQ(o.state, "42000") << sql;
    }
    // The same error through ODBC 2 is spelled 37000.
    EXPECT_EQ(t.run(t.odbc2, "select \"x\"").state, "37000");
    // Two single quotes inside a constant store one, so the row holds it's.
    EXPECT_EQ(t.run(t.odbc3, "insert into t values ('it''s')").rc, SQL_SUCCESS);
    EXPECT_EQ(t.odbc3.query("select x from t"), (std::vector<Row>{{"it's"}}));
}

void pipe_refused(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT)").rc, SQL_SUCCESS);
    // A pipe is refused in a value constant, in a LIKE pattern constant, in a back-quoted name and
    // as the || operator, each with 42000.
    for (const char *sql : {"insert into t values ('a|b')", "select x from t where x like '%|%'",
                            "select `a|b` from t", "select 'a' || 'b'"}) {
        Outcome o = t.run(t.odbc3, sql);
        EXPECT_EQ(o.rc, SQL_ERROR) << sql;
        EXPECT_EQ(o.state, "42000") << sql;
    }
    // A parameter may hold one; so may a GBK character whose second byte
    // is 0x7C.
    EXPECT_EQ(t.run(t.odbc3, "insert into t values (?)", {std::string("a|b")}).rc, SQL_SUCCESS);
    EXPECT_EQ(t.run(t.odbc3, "insert into t values ('\x81\x7C')").rc, SQL_SUCCESS);
    // Only 'a|b' matches the pattern %|%: the double-byte character inserted before it is not
    // taken for a pipe by LIKE either.
    EXPECT_EQ(t.odbc3.query("select x from t where x like ? order by x", {std::string("%|%")}),
              (std::vector<Row>{{"a|b"}}));
}

void statement_length(Conformance &t)
{
    // select 1 as [...]: a name of GBK characters fills the rest.
    auto statement = [](size_t chars) {
        // head is 13 characters and tail 1, so statement(65000) holds 64,986 GBK characters and
        // totals 65,000 characters; the limit is counted in characters, a double-byte character as
        // one, not in bytes.
        const std::string head = "select 1 as [", tail = "]";
        return head + repeat("单", chars - head.size() - tail.size()) + tail;
    };
    Outcome fits = t.run(t.odbc3, statement(65000));
    EXPECT_EQ(fits.rc, SQL_SUCCESS) << fits.diag;
    // One character more, 65,001, must fail with HY000 and a message naming the limit.
    Outcome over = t.run(t.odbc3, statement(65001));
    EXPECT_EQ(over.rc, SQL_ERROR);
    EXPECT_EQ(over.state, "HY000");
    EXPECT_NE(over.diag.find("65,000"), std::string::npos) << over.diag;
    SQLUINTEGER max = 0;
    // SQL_MAX_STATEMENT_LEN must agree with the limit enforced above.
    ASSERT_EQ(SQLGetInfo(t.odbc3.get(), SQL_MAX_STATEMENT_LEN, &max, sizeof max, nullptr), SQL_SUCCESS);
    EXPECT_EQ(max, 65000u);
}

void literal_length(Conformance &t)
{
    // A MEMO column, so only the constant's own length can refuse an insert.
    ASSERT_EQ(t.run(t.odbc3, "create table t (x MEMO)").rc, SQL_SUCCESS);
    const struct {
        std::string literal;
        bool accepted;
    } cases[] = {
        {repeat("单", 255), true},
        {repeat("a", 253) + "''", true},  // '' is one quote: 254 characters
        {repeat("单", 256), false},
        {repeat("a", 256), false},
    };
    // Each case is inserted as a constant: 255 GBK characters pass, and 256 of either kind fail
    // with HY000.
    for (const auto &c : cases) {
        // The trace shows the literal's byte count, not its characters.
        SCOPED_TRACE(c.literal.size());
        Outcome o = t.run(t.odbc3, "insert into t values ('" + c.literal + "')");
        EXPECT_EQ(SQL_SUCCEEDED(o.rc), c.accepted) << o.diag;
        if (!c.accepted) {
            EXPECT_EQ(o.state, "HY000");
        }
    }
    // The same text as a parameter is fine.
    EXPECT_EQ(t.run(t.odbc3, "insert into t values (?)", {repeat("单", 256)}).rc, SQL_SUCCESS);
    SQLUINTEGER max = 0;
    // SQL_MAX_CHAR_LITERAL_LEN must report the same 255.
    ASSERT_EQ(SQLGetInfo(t.odbc3.get(), SQL_MAX_CHAR_LITERAL_LEN, &max, sizeof max, nullptr), SQL_SUCCESS);
    EXPECT_EQ(max, 255u);
}

void one_statement_at_a_time(Conformance &t)
{
    // Two statements in one call are a syntax error, 42000.
    Outcome two = t.run(t.odbc3, "select 1; select 2");
    EXPECT_EQ(two.rc, SQL_ERROR);
    EXPECT_EQ(two.state, "42000");
    // A single statement ending in a semicolon is still one statement and runs.
    EXPECT_EQ(t.run(t.odbc3, "select 1;").rc, SQL_SUCCESS);
    EXPECT_EQ(t.info(t.odbc3, SQL_MULT_RESULT_SETS), "N");
}

void more_results(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT)").rc, SQL_SUCCESS);
    // One row, so every select below has a result to close.
    t.odbc3.exec("insert into t values ('a')");
    const struct {
        const char *sql;
        bool static_cursor;
    } cases[] = {{"select x from t", true},  // a result the stand-in serves
                 {"select x from t", false},
                 {"insert into t values ('b')", false}};
    // The three cases are a select on a static read-only cursor, the same select forward-only, and
    // an insert with no result set at all.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        Statement st(t.odbc3);
        if (c.static_cursor) {
            SQLSetStmtAttr(st.get(), SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0);
            SQLSetStmtAttr(st.get(), SQL_ATTR_CONCURRENCY, reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);
        }
        ASSERT_EQ(SQLExecDirect(st.get(), sql_text(c.sql), SQL_NTS), SQL_SUCCESS);
        // SQLMoreResults answers SQL_NO_DATA, and called a second time still does.
        EXPECT_EQ(SQLMoreResults(st.get()), SQL_NO_DATA);
        EXPECT_EQ(SQLMoreResults(st.get()), SQL_NO_DATA);
        EXPECT_FALSE(SQL_SUCCEEDED(SQLFetch(st.get())));  // the cursor is closed
    }
}

void identity(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (id COUNTER PRIMARY KEY, x TEXT)").rc, SQL_SUCCESS);
    // Two inserts through the ODBC 3 connection and one through ODBC 2 number the rows 1, 2 and 3.
    for (Connection *c : {&t.odbc3, &t.odbc3, &t.odbc2})
        ASSERT_EQ(t.run(*c, "insert into t (x) values ('a')").rc, SQL_SUCCESS);
    // Each connection sees its own last insert: 2 for ODBC 3 although row 3 was inserted later by
    // ODBC 2, and 3 for ODBC 2.
    EXPECT_EQ(t.odbc3.query("select @@IDENTITY"), (std::vector<Row>{{"2"}}));
    EXPECT_EQ(t.odbc2.query("select @@IDENTITY"), (std::vector<Row>{{"3"}}));
}

// SQLGetInfo's answer of the kind T.
template <typename T>
T info_number(Connection &c, SQLUSMALLINT type)
{
    // T must be the type the information type answers with, SQLUSMALLINT or SQLUINTEGER; on
    // failure the check is recorded and the 0 it started with is returned, so the caller's
    // comparison fails too, with its own message.
    T value = 0;
    EXPECT_EQ(SQLGetInfo(c.get(), type, &value, sizeof value, nullptr), SQL_SUCCESS) << type;
    return value;
}

long count_rows(Statement &st)
{
    long n = 0;
    // Counts fetches until one does not succeed, SQL_NO_DATA or an error alike, so an error
    // mid-way shows only as a short count; a row fetched with SQL_SUCCESS_WITH_INFO counts.
    while (SQL_SUCCEEDED(SQLFetch(st.get())))
        n++;
    return n;
}

// Where select @@IDENTITY has no answer, the program finds an added row
// among those after the highest number before it, as the program's own
// statements ask.
void highest_counter_and_rows_after(Conformance &t)
{
    // The unit table as the program creates it, with back quotes.
    t.create_unit_table(t.odbc3);
    // On the empty table the statement still gives one row, whose value is NULL.
    EXPECT_EQ(t.odbc3.query(records::highestRecordNumberStatement()), (std::vector<Row>{{std::nullopt}}));
    for (int i = 0; i < 3; i++)
        ASSERT_EQ(t.run(t.odbc3, "insert into 单位信息 (单位名称) values ('x')").rc, SQL_SUCCESS);
    // Three inserts number the rows 1 to 3, so the highest is 3.
    EXPECT_EQ(t.odbc3.query(records::highestRecordNumberStatement()), (std::vector<Row>{{"3"}}));
    Statement st(t.odbc3);
    // The rows numbered after 1 are 2 and 3: two rows.
    ASSERT_EQ(SQLExecDirect(st.get(), sql_text(records::unitsAfterStatement(1)), SQL_NTS), SQL_SUCCESS);
    EXPECT_EQ(count_rows(st), 2);
}

struct LikeCase {
    // result is the text like returns for the pair: "1", "0" or a SQLSTATE.
    std::string subject, pattern, result;
};

void like_cases(Conformance &t, const std::vector<LikeCase> &cases)
{
    for (const LikeCase &c : cases) {
        // The trace shows both subject and pattern, so a failing case is found without counting
        // entries.
        SCOPED_TRACE("'" + c.subject + "' LIKE '" + c.pattern + "'");
        EXPECT_EQ(t.like(c.subject, c.pattern), c.result);
    }
}

void like_wildcards(Conformance &t)
{
    // 单_ gives 0 for 单位信息 because _ stands for exactly one character and three follow 单; %信_ gives
    // 1 since exactly one character, 息, follows 信. Latin letters compare without case, and a*b
    // matches a*b but not axb.
    like_cases(t, {{"单位信息", "单%", "1"},
                   {"单位信息", "%信_", "1"},
                   {"单位信息", "单_", "0"},
                   {"Beijing 北京", "beiJING%", "1"},
                   {"ABC", "abc", "1"},
                   {"a*b", "a*b", "1"},  // * and ? are characters like any other
                   {"axb", "a*b", "0"},
                   {"axb", "a?b", "0"}});
}

void like_bracket_lists(Conformance &t)
{
    // A negated list still needs one character, so the empty subject gives 0; a hyphen first or
    // last and an ! after the first position are literal; [[], [%] and [_] make the bracket,
    // percent and underscore literal; a lone ] outside a list is literal; a list of double-byte
    // characters compares whole characters, so 位 is not in [的单].
    like_cases(t, {{"b", "[abc]", "1"},      {"d", "[abc]", "0"},      {"B", "[abc]", "1"},
                   {"b", "[a-c]", "1"},      {"C", "[a-c]", "1"},      {"d", "[a-c]", "0"},
                   {"d", "[!abc]", "1"},     {"b", "[!abc]", "0"},     {"", "[!abc]", "0"},
                   {"%AAA", "[%]AAA%", "1"}, {"xAAA", "[%]AAA%", "0"}, {"a_b", "a[_]b", "1"},
                   {"axb", "a[_]b", "0"},    {"[x", "[[]x", "1"},      {"x]", "x]", "1"},
                   {"-", "[a-]", "1"},       {"-", "[-a]", "1"},       {"!", "[a!]", "1"},
                   {"单", "[的单]", "1"},    {"位", "[的单]", "0"},    {"乗", "[乗]", "1"},
                   {"\x81\x5D", "[\x81\x5D]", "1"},  // second byte ']' closes nothing
                   {"100%", "%[%]", "1"},    {"a|b", "%[|]%", "1"}});
}

void like_no_escape(Conformance &t)
{
    // Both the plain ESCAPE clause and its ODBC escape-sequence form are syntax errors, 42000; the
    // doubled backslash in C is one backslash in SQL.
    for (const char *sql : {"select 'a' like 'a' escape '\\'", "select 'a' like 'a' {escape '\\'}"}) {
        Outcome o = t.run(t.odbc3, sql);
        EXPECT_EQ(o.rc, SQL_ERROR) << sql;
        EXPECT_EQ(o.state, "42000") << sql;
    }
    // SQL_LIKE_ESCAPE_CLAUSE must agree with the refusal.
    EXPECT_EQ(t.info(t.odbc3, SQL_LIKE_ESCAPE_CLAUSE), "N");
}

void like_first_255_characters(Conformance &t)
{
    // 254 characters plus x and y make 256, one past what LIKE reads: %x still matches, x being
    // the 255th, while y, the 256th, is never seen, so %y% and %y give 0.
    const std::string gbk254 = repeat("单", 254), ascii254 = repeat("a", 254);
    // With 254 letters, the pattern of those letters and x matches the first 255 exactly and gives
    // 1, while the pattern ending in xy needs the unread y and gives 0.
    like_cases(t, {{gbk254 + "x", "%x", "1"},
                   {gbk254 + "xy", "%x", "1"},
                   {gbk254 + "xy", "%y%", "0"},
                   {ascii254 + "xy", "%y", "0"},
                   {ascii254 + "xy", ascii254 + "x", "1"},
                   {ascii254 + "xy", ascii254 + "xy", "0"}});
    // The same in a long text column, as the search reads the remark.
    ASSERT_EQ(t.run(t.odbc3, "create table t (x MEMO)").rc, SQL_SUCCESS);
    // The 256-character value goes in as a parameter; the searches use constants, since a long
    // text column is not compared with a parameter (see long_text_compared_with_constants_only).
    ASSERT_EQ(t.run(t.odbc3, "insert into t values (?)", {gbk254 + "xy"}).rc, SQL_SUCCESS);
    EXPECT_EQ(t.odbc3.query("select count(*) from t where x like '%x%'"), (std::vector<Row>{{"1"}}));
    EXPECT_EQ(t.odbc3.query("select count(*) from t where x like '%y%'"), (std::vector<Row>{{"0"}}));
}

void like_invalid_pattern(Conformance &t)
{
    // Each pattern holds an unclosed or empty list; the subject [abc would match the second
    // pattern character for character if [ were taken literally, so HY000 rather than "1" shows
    // the refusal.
    for (const char *pattern : {"%[%", "[abc", "%[]%", "[!]"}) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(t.like("[abc", pattern), "HY000");
    }
}

void like_on_numbers_refused(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (id COUNTER PRIMARY KEY, n INTEGER, x TEXT)").rc, SQL_SUCCESS);
    // Twelve rows: ids 1 to 12, n from 0 to 110 in tens.
    for (int i = 0; i < 12; i++)
        t.odbc3.exec("insert into t (n, x) values (" + std::to_string(i * 10) + ", 'a')");
    // The third statement ORs a text LIKE with a numeric one; the numeric comparison alone refuses
    // the whole statement.
    for (const char *sql : {"select id from t where id like ?", "select id from t where n like ?",
                            "select id from t where x like ? or id like ?"}) {
        SCOPED_TRACE(sql);
        // The failure's text must mention LIKE on a number, which sets it apart from any other
        // failure.
        EXPECT_NE(t.odbc3.failure(sql, {std::string("%1%"), std::string("%1%")}).find("LIKE on a number"),
                  std::string::npos);
    }
    // The documented way: the number converted to text.
    EXPECT_EQ(t.odbc3.query("select id from t where {fn CONVERT(id, SQL_VARCHAR)} like ? order by id",
                            {std::string("%1%")}),
              (std::vector<Row>{{"1"}, {"10"}, {"11"}, {"12"}}));
    // id 4 holds n = 30, the fourth multiple of ten from 0, and CONVERT gives it back as text.
    EXPECT_EQ(t.odbc3.query("select {fn CONVERT(n, SQL_VARCHAR)} from t where id = 4"), (std::vector<Row>{{"30"}}));
}

void long_text_compared_with_constants_only(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (id COUNTER PRIMARY KEY, x TEXT(20), m MEMO)").rc, SQL_SUCCESS);
    // A 301-character long text, bound as SQL_LONGVARCHAR by run, gives every statement below a
    // row to compare.
    ASSERT_EQ(t.run(t.odbc3, "insert into t (x, m) values ('a', ?)", {repeat("单", 300) + "尾"}).rc, SQL_SUCCESS);
    // The long text column meets a parameter in LIKE, in equality, on the parameter's side of LIKE
    // and in an update's WHERE; each must fail with HY000 and a message mentioning the parameter.
    for (const char *sql : {"select id from t where m like ?", "select id from t where x = 'a' and m = ?",
                            "select id from t where ? like m", "update t set x = 'b' where m like ?"}) {
        Outcome o = t.run(t.odbc3, sql, {std::string("%单%")});
        EXPECT_EQ(o.rc, SQL_ERROR) << sql;
        EXPECT_EQ(o.state, "HY000") << sql;
        EXPECT_NE(o.diag.find("parameter"), std::string::npos) << o.diag;
    }
    // A string constant of up to 255 characters compares; a parameter may
    // stand beside it, and set a long text.
    EXPECT_EQ(t.odbc3.query("select id from t where m like '%" + repeat("单", 253) + "%' and x like ?",
                            {std::string("a")}),
              (std::vector<Row>{{"1"}}));
    // One character more makes a 256-character constant, refused with HY000.
    EXPECT_EQ(t.run(t.odbc3, "select id from t where m like '%" + repeat("单", 254) + "%'").state, "HY000");
    // A parameter may still set the long text, with a parameter against the short column in WHERE.
    EXPECT_EQ(t.run(t.odbc3, "update t set m = ? where x = ?", {std::string("新"), std::string("a")}).rc, SQL_SUCCESS);
}

// A WHERE clause of N terms.
std::string where_terms(int n, const char *join = " or ")
{
    std::string where;
    for (int i = 0; i < n; i++)
        where += (i ? join : "") + std::string("x like '%") + std::to_string(i) + "%'";
    return where;
}

void where_clause_limit(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT)").rc, SQL_SUCCESS);
    // One row, '39', which the last term of where_terms(40) matches; the checks below only look at
    // acceptance.
    t.odbc3.exec("insert into t values ('39')");
    const struct {
        std::string where;
        bool accepted;
    } cases[] = {
        {where_terms(40), true},
        {where_terms(41), false},
        {where_terms(41, " and "), false},
        {"(" + where_terms(20) + ") and (" + where_terms(21) + ")", false},
        {"x between 'a' and 'b' or " + where_terms(39), true},  // BETWEEN's AND joins nothing
        {where_terms(39) + " or x in (select x from t where " + where_terms(40) + ")", true},
    };
    // 40 terms pass and 41 fail whether joined by or, by and, or split 20 and 21 over parentheses;
    // BETWEEN's AND adds no clause, so it and 39 terms make 40; a subquery's 40 terms are counted
    // apart from the outer 39 terms plus the IN, 40.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where.substr(0, 60));
        Outcome o = t.run(t.odbc3, "select x from t where " + c.where);
        EXPECT_EQ(SQL_SUCCEEDED(o.rc), c.accepted) << o.diag;
        if (!c.accepted) {
            EXPECT_EQ(o.state, "HY000");
            // A refusal's message must name the limit, 40.
            EXPECT_NE(o.diag.find("40"), std::string::npos) << o.diag;
        }
    }
}

// Several results read at once on one connection, as the search reads its
// statements side by side.
void results_open_at_once(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT)").rc, SQL_SUCCESS);
    for (const char *x : {"1", "2", "3"})
        t.odbc3.exec(std::string("insert into t values ('") + x + "')");
    // SQL_MAX_CONCURRENT_ACTIVITIES must report 0 before two cursors are opened on the same
    // connection.
    EXPECT_EQ(info_number<SQLUSMALLINT>(t.odbc3, SQL_MAX_CONCURRENT_ACTIVITIES), 0) << "no limit";
    Statement a(t.odbc3), b(t.odbc3);
    for (Statement *st : {&a, &b}) {
        // Both statements use the static read-only cursor the program reads with; the option
        // return codes are not checked here.
        SQLSetStmtOption(st->get(), SQL_CURSOR_TYPE, SQL_CURSOR_STATIC);
        SQLSetStmtOption(st->get(), SQL_CONCURRENCY, SQL_CONCUR_READ_ONLY);
        ASSERT_EQ(SQLExecDirect(st->get(), sql_text("select x from t order by x"), SQL_NTS), SQL_SUCCESS);
    }
    std::string read;
    // Fetches alternate a, b, a, b, so each cursor must keep its place while the other moves:
    // "112233".
    for (int i = 0; i < 3; i++)
        for (Statement *st : {&a, &b}) {
            // Four bytes hold a one-digit value and its terminator.
            char x[4] = "";
            SQLLEN len = 0;
            ASSERT_EQ(SQLFetch(st->get()), SQL_SUCCESS);
            ASSERT_EQ(SQLGetData(st->get(), 1, SQL_C_CHAR, x, sizeof x, &len), SQL_SUCCESS);
            read += x;
        }
    EXPECT_EQ(read, "112233");
}

void record_size_limit(Conformance &t)
{
    // Ten text columns of 255 characters and a long text: 2,000 characters
    // fit outside the long text, one more does not, whatever the long text holds.
    std::string columns = "id COUNTER PRIMARY KEY, m MEMO";
    // c0 to c9 give 2,550 characters of room, more than the 2,000 a record allows.
    for (int i = 0; i < 10; i++)
        columns += ", c" + std::to_string(i) + " TEXT(255)";
    ASSERT_EQ(t.run(t.odbc3, "create table t (" + columns + ")").rc, SQL_SUCCESS);
    // insert fills columns 255 characters at a time from c0, so 2,000 characters are seven full
    // columns and 215 in c7, and 2,001 puts 216 there; m always gets 5,000 characters, which do
    // not count.
    auto insert = [&](size_t chars, const std::string &unit) {
        std::string names = "m", marks = "?";
        std::vector<std::optional<std::string>> values = {repeat("长", 5000)};
        for (int i = 0; chars > 0; i++) {
            size_t n = std::min<size_t>(chars, 255);
            names += ", c" + std::to_string(i);
            marks += ", ?";
            values.push_back(repeat(unit, n));
            chars -= n;
        }
        return t.run(t.odbc3, "insert into t (" + names + ") values (" + marks + ")", values);
    };
    // 2,000 GBK characters and 2,000 letters both fit: each character counts as one.
    EXPECT_EQ(insert(2000, "单").rc, SQL_SUCCESS);
    EXPECT_EQ(insert(2000, "a").rc, SQL_SUCCESS);
    for (Connection *c : {&t.odbc3, &t.odbc2}) {
        // ODBC 3 tries 2,001 characters; ODBC 2 copies c0 into c9 of row 1, which already holds
        // 2,000, giving 2,255.
        Outcome over = c == &t.odbc3 ? insert(2001, "单") : t.run(*c, "update t set c9 = c0 where id = 1");
        EXPECT_EQ(over.rc, SQL_ERROR);
        // HY000 and S1000 are the two versions' spellings of the general error.
        EXPECT_EQ(over.state, state_for(t, c, "HY000", "S1000"));
        EXPECT_NE(over.diag.find("Record is too large."), std::string::npos) << over.diag;
    }
    // Only the two inserts that fit are stored.
    EXPECT_EQ(t.odbc3.query("select count(*) from t"), (std::vector<Row>{{"2"}}));
    EXPECT_EQ(info_number<SQLUINTEGER>(t.odbc3, SQL_MAX_ROW_SIZE), 2096u);
    EXPECT_EQ(t.info(t.odbc3, SQL_MAX_ROW_SIZE_INCLUDES_LONG), "N");
    // The program's unit table: its 70 text fields together, the remark aside.
    t.create_unit_table(t.odbc3);
    std::string fields;
    // The names of fields 1 to 8 as the program searches them, joined by commas.
    for (int n = 1; n <= 8; n++)
        fields += (n > 1 ? "," : "") + records::searchName(records::field(n));
    // Eight values of 250 characters give exactly 2,000, which fits.
    std::vector<std::optional<std::string>> values(8, repeat("单", 250));
    EXPECT_EQ(t.run(t.odbc3, "insert into 单位信息 (" + fields + ") values (?,?,?,?,?,?,?,?)", values).rc, SQL_SUCCESS);
    // One more character in the last field gives 2,001, and the record is refused.
    values[7] = repeat("单", 251);
    EXPECT_NE(t.run(t.odbc3, "insert into 单位信息 (" + fields + ") values (?,?,?,?,?,?,?,?)", values)
                  .diag.find("Record is too large."),
              std::string::npos);
}

void in_value_list(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (id COUNTER PRIMARY KEY, x TEXT)").rc, SQL_SUCCESS);
    for (int i = 0; i < 5; i++)
        t.odbc3.exec("insert into t (x) values ('a')");
    // Five rows numbered 1 to 5; 99 matches nothing, and the order of the list does not matter.
    EXPECT_EQ(t.odbc3.query("select id from t where id in (4,2,99) order by id"), (std::vector<Row>{{"2"}, {"4"}}));
    // As many numbers as the program puts in one statement (units::kNumbersAStatement).
    std::string numbers;
    // 500 numbers from 50,000,000 down to 100,000 in steps of 100,000, none of them an id, then 3
    // after the last: 501 values, of which only 3 matches.
    for (int n = 500; n >= 1; n--)
        numbers += std::to_string(n * 100000) + (n > 1 ? "," : ",3");
    EXPECT_EQ(t.odbc3.query("select id from t where id in (" + numbers + ")"), (std::vector<Row>{{"3"}}));
}

// The type and size SQLDescribeCol and SQLColumns give for each column.
struct Described {
    SQLSMALLINT type;
    SQLULEN size;
    // Compared field by field so gtest can compare whole vectors of them; the operator<< below
    // prints an entry in a failure message.
    bool operator==(const Described &o) const { return type == o.type && size == o.size; }
};

std::ostream &operator<<(std::ostream &os, const Described &d)
{
    return os << "type " << d.type << " size " << d.size;
}

std::vector<Described> described(Connection &c, const std::string &table)
{
    std::vector<Described> cols;
    Statement st(c);
    // Executes select * and describes each result column in order; names, decimal digits and
    // nullability are not asked for.
    EXPECT_EQ(SQLExecDirect(st.get(), sql_text("select * from " + table), SQL_NTS), SQL_SUCCESS);
    SQLSMALLINT n = 0;
    SQLNumResultCols(st.get(), &n);
    for (SQLUSMALLINT i = 1; i <= n; i++) {
        Described d{0, 0};
        SQLDescribeCol(st.get(), i, nullptr, 0, nullptr, &d.type, &d.size, nullptr, nullptr);
        cols.push_back(d);
    }
    return cols;
}

std::vector<Described> catalogued(Connection &c, const std::string &table)
{
    std::vector<Described> cols;
    Statement st(c);
    // SQLColumns with no catalog or schema lists the table's columns; its fifth result column is
    // DATA_TYPE and its seventh COLUMN_SIZE.
    EXPECT_EQ(SQLColumns(st.get(), nullptr, 0, nullptr, 0, sql_text(table), SQL_NTS, nullptr, 0), SQL_SUCCESS);
    while (SQL_SUCCEEDED(SQLFetch(st.get()))) {
        SQLSMALLINT type = 0;
        SQLINTEGER size = 0;
        // The indicators are not read, so a NULL size leaves 0.
        SQLLEN ind;
        SQLGetData(st.get(), 5, SQL_C_SSHORT, &type, 0, &ind);
        SQLGetData(st.get(), 7, SQL_C_SLONG, &size, 0, &ind);
        cols.push_back({type, static_cast<SQLULEN>(size)});
    }
    return cols;
}

void access_types(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (id COUNTER PRIMARY KEY, a TEXT(10), b TEXT, "
                             "c TEXT(0), d VARCHAR(20), e MEMO, f LONGTEXT)").rc,
              SQL_SUCCESS);
    // TEXT with no length and TEXT(0) both come out as SQL_VARCHAR 255; MEMO and LONGTEXT both as
    // SQL_LONGVARCHAR of 1073741823.
    const std::vector<Described> want = {
        {SQL_INTEGER, 10}, {SQL_VARCHAR, 10}, {SQL_VARCHAR, 255}, {SQL_VARCHAR, 255},
        {SQL_VARCHAR, 20}, {SQL_LONGVARCHAR, 1073741823}, {SQL_LONGVARCHAR, 1073741823}};
    EXPECT_EQ(described(t.odbc3, "t"), want);
    std::vector<Described> listed = catalogued(t.odbc3, "t");
    ASSERT_EQ(listed.size(), want.size());
    // Starts at 1, past the counter.
    for (size_t i = 1; i < want.size(); i++)  // the counter's size aside
        EXPECT_EQ(listed[i], want[i]) << "column " << i + 1;
    // The counter numbers the rows, and never again a number it gave.
    for (int i = 0; i < 3; i++)
        t.odbc3.exec("insert into t (a) values ('x')");
    // After rows 1 to 3, deleting 3 and inserting again gives 4: a deleted number is not handed
    // out again.
    t.odbc3.exec("delete from t where id = 3");
    t.odbc3.exec("insert into t (a) values ('y')");
    EXPECT_EQ(t.odbc3.query("select id, a from t order by id"),
              (std::vector<Row>{{"1", "x"}, {"2", "x"}, {"4", "y"}}));
}

void unit_table(Conformance &t)
{
    for (char quote : {'`', '['}) {
        SCOPED_TRACE(quote == '`' ? "back quotes" : "brackets");
        // Each round uses a new database, since the same table is created in both rounds.
        TempDir dir;
        fs::path file = dir / "Database1.mdb";
        make_database(file);
        Connection c(t.env3);
        ASSERT_TRUE(SQL_SUCCEEDED(c.driver_connect(access_connection_text(file.string()))));
        // Back quotes go through create_unit_table; brackets run the definition as written.
        if (quote == '`') {
            t.create_unit_table(c);
        } else {
            Outcome o = t.run(c, records::tableDefinition());
            ASSERT_EQ(o.rc, SQL_SUCCESS) << o.diag;
        }
        // The counter first, then each field: one with maxChars is SQL_VARCHAR of that many
        // characters, one without is the long text.
        std::vector<Described> want = {{SQL_INTEGER, 10}};
        for (const records::Field &f : records::kFields)
            want.push_back(f.maxChars ? Described{SQL_VARCHAR, static_cast<SQLULEN>(f.maxChars)}
                                      : Described{SQL_LONGVARCHAR, 1073741823});
        EXPECT_EQ(described(c, records::kTable), want);
    }
}

void table_limits(Conformance &t)
{
    // TEXT(256) must fail with a message that names 255.
    Outcome wide = t.run(t.odbc3, "create table t (x TEXT(256))");
    EXPECT_EQ(wide.rc, SQL_ERROR);
    EXPECT_NE(wide.diag.find("255"), std::string::npos) << wide.diag;
    std::string columns;
    // c0 to c255 are 256 columns and fail.
    for (int i = 0; i < 256; i++)
        columns += (i ? ", c" : "c") + std::to_string(i) + " TEXT(1)";
    EXPECT_EQ(t.run(t.odbc3, "create table u (" + columns + ")").rc, SQL_ERROR);
    // Erasing from the last comma drops c255, leaving 255 columns, which pass; the failed attempt
    // created no table u, so the name is free.
    columns.erase(columns.rfind(','));
    EXPECT_EQ(t.run(t.odbc3, "create table u (" + columns + ")").rc, SQL_SUCCESS);
}

void text_length_enforced(Conformance &t)
{
    // The column name holds a space, so a message naming it shows the name in full.
    ASSERT_EQ(t.run(t.odbc3, "create table t (id COUNTER PRIMARY KEY, `名 称` TEXT(5), m MEMO)").rc,
              SQL_SUCCESS);
    const struct {
        const char *what;
        std::string sql;
        std::vector<std::optional<std::string>> params;
        bool accepted;
    } cases[] = {
        {"5 GBK characters, literal", "insert into t (`名 称`) values ('单单单单单')", {}, true},
        {"6 GBK characters, literal", "insert into t (`名 称`) values ('单单单单单单')", {}, false},
        {"6 letters, parameter", "insert into t (`名 称`) values (?)", {std::string("abcdef")}, false},
        {"5 characters, parameter", "insert into t (`名 称`) values (?)", {std::string("ab单cd")}, true},
        {"NULL", "insert into t (`名 称`) values (?)", {std::nullopt}, true},
        {"update, literal", "update t set `名 称` = 'abcdef'", {}, false},
        {"update, parameter", "update t set `名 称` = ? where id = 1", {std::string("单单单单单单")}, false},
        {"long text beside", "insert into t (`名 称`, m) values ('x', ?)", {repeat("单", 5000)}, true},
    };
    // Five characters pass whether GBK or not, six fail, through a constant or a parameter, in an
    // insert or an update; NULL passes, and so does a 5,000-character MEMO beside a short value.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = t.run(t.odbc3, c.sql, c.params);
        EXPECT_EQ(SQL_SUCCEEDED(o.rc), c.accepted) << o.diag;
        if (!c.accepted) {
            EXPECT_EQ(o.rc, SQL_ERROR);
            // 22001 is string data, right truncation: the value is refused, never cut short.
            EXPECT_EQ(o.state, "22001");
            EXPECT_NE(o.diag.find("名 称"), std::string::npos) << o.diag;  // names the column
        }
    }
    // Accepted were the 5-character constant, the 5-character parameter, NULL and the row with a
    // long text: four rows, one of them with m.
    EXPECT_EQ(t.odbc3.query("select count(*), count(m) from t"), (std::vector<Row>{{"4", "1"}}));
    // A failure of another kind right after one is not taken for one.
    EXPECT_EQ(t.run(t.odbc3, "update t set `名 称` = 'abcdef'").state, "22001");
    // run binds nothing here, so the marker has no value and the execution fails another way.
    Outcome other = t.run(t.odbc3, "insert into t (`名 称`) values (?)");  // nothing bound
    EXPECT_EQ(other.rc, SQL_ERROR);
    EXPECT_NE(other.state, "22001") << other.diag;
    // The program's own table: 255 characters fit a field, 256 do not.
    t.create_unit_table(t.odbc3);
    // Field 3 of the unit table takes 255 characters and refuses 256 with 22001, its diagnostics
    // carrying the field's name.
    const std::string name = records::searchName(records::field(3));
    EXPECT_EQ(t.run(t.odbc3, "insert into 单位信息 (" + name + ") values (?)", {repeat("单", 255)}).rc, SQL_SUCCESS);
    Outcome o = t.run(t.odbc3, "insert into 单位信息 (" + name + ") values (?)", {repeat("单", 256)});
    EXPECT_EQ(o.state, "22001");
    EXPECT_NE(o.diag.find(records::field(3).name), std::string::npos) << o.diag;
}

void parameter_sizes(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT(10))").rc, SQL_SUCCESS);
    for (Connection *c : {&t.odbc3, &t.odbc2}) {
        SCOPED_TRACE(c == &t.odbc3 ? "ODBC 3" : "ODBC 2");
        char value[8] = "abc";
        SQLLEN ind = SQL_NTS;
        // For each version, SQL_VARCHAR and SQL_CHAR are refused at binding for sizes 0, 256 and
        // 5,000: HY104, or S1104 under ODBC 2.
        for (SQLSMALLINT type : {SQL_VARCHAR, SQL_CHAR})
            for (SQLULEN size : {SQLULEN(0), SQLULEN(256), SQLULEN(5000)}) {
                SCOPED_TRACE(std::to_string(type) + " of " + std::to_string(size));
                Statement st(*c);
                EXPECT_EQ(SQLBindParameter(st.get(), 1, SQL_PARAM_INPUT, SQL_C_CHAR, type, size, 0, value, 0, &ind), SQL_ERROR);
                EXPECT_EQ(first_state(SQL_HANDLE_STMT, st.get()), state_for(t, c, "HY104", "S1104"));
            }
        Statement st(*c);
        // SQL_LONGVARCHAR takes the same 5,000.
        EXPECT_EQ(SQLBindParameter(st.get(), 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_LONGVARCHAR, 5000, 0, value, 0, &ind), SQL_SUCCESS);
    }
    // A value longer than the column size it was bound with.
    Statement st(t.odbc3);
    char value[16] = "abcdef";
    SQLLEN ind = SQL_NTS;
    // Bound with size 5, the six letters abcdef are refused at execution with 22001, although the
    // binding itself succeeded.
    ASSERT_EQ(SQLBindParameter(st.get(), 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 5, 0, value, 0, &ind), SQL_SUCCESS);
    EXPECT_EQ(SQLExecDirect(st.get(), sql_text("select x from t where x = ?"), SQL_NTS), SQL_ERROR);
    EXPECT_EQ(first_state(SQL_HANDLE_STMT, st.get()), "22001");
    // With SQL_NTS the execution reads the buffer anew, so its five double-byte characters are
    // measured against size 5 in characters and pass.
    std::strcpy(value, "单单单单单");  // five characters
    EXPECT_EQ(SQLExecDirect(st.get(), sql_text("select x from t where x = ?"), SQL_NTS), SQL_SUCCESS);
}

void create_db(Conformance &t)
{
    // A file not yet present inside the fixture's directory.
    fs::path file = t.tmp / "new.mdb";
    std::string attributes = "CREATE_DB=\"" + file.string() + "\" General";
    // With the terminator c_str adds, the pushed NUL ends the attribute list in the two NULs
    // SQLConfigDataSource expects.
    attributes.push_back('\0');
    ASSERT_TRUE(SQLConfigDataSource(nullptr, ODBC_ADD_DSN, VO_DRIVER_NAME, attributes.c_str()));
    Connection c(t.env3);
    ASSERT_TRUE(SQL_SUCCEEDED(c.driver_connect(access_connection_text(file.string()))));
    // The new database holds no tables: its sqlite_master lists nothing.
    EXPECT_EQ(c.query("select count(*) from sqlite_master"), (std::vector<Row>{{"0"}}));
    // A second call for the same file is refused.
    EXPECT_FALSE(SQLConfigDataSource(nullptr, ODBC_ADD_DSN, VO_DRIVER_NAME, attributes.c_str()));
}

// CREATE_DB leaves the format to the driver, which may make a file older
// than Jet 4.0: there "select @@IDENTITY" does not answer. CREATE_DBV4
// makes a Jet 4.0 file, where it does; the program asks for that.
void create_dbv4(Conformance &t)
{
    // rfind at position 0 tests that the program's attributes start with CREATE_DBV4=.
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
        // Run through run first so a failure's state and message can be checked; on the newer file
        // the query then answers 1.
        Outcome identity = t.run(c, "select @@IDENTITY");
        if (std::string(keyword) == "CREATE_DBV4") {
            EXPECT_EQ(c.query("select @@IDENTITY"), (std::vector<Row>{{"1"}}));
        } else {
            EXPECT_EQ(identity.rc, SQL_ERROR);
            EXPECT_EQ(identity.state, "HY000");
            // The message must name the file format that select @@IDENTITY needs.
            EXPECT_NE(identity.diag.find("Jet 4.0"), std::string::npos) << identity.diag;
        }
    }
}


SQLRETURN set_autocommit(Connection &c, bool on)
{
    // The ODBC 2 call, used on both connections; the return code is handed back for the caller to
    // check.
    return SQLSetConnectOption(c.get(), SQL_AUTOCOMMIT, on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF);
}

// Runs "select x from t" on ST, as the program reads (a static, read-only
// cursor the stand-in serves) or as a plain forward-only read (the real
// driver's), prepared first or directly, and fetches the first row.
void open_reading(Statement &st, bool program_cursor, bool prepared)
{
    // The static read-only cursor the program reads with, set before the statement runs.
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
    // served starts at 9 so an attribute never written fails the check; 1 is expected for the
    // program's cursor, 0 for a plain read.
    SQLULEN served = 9;
    SQLGetStmtAttr(st.get(), kServedByStandIn, &served, 0, nullptr);
    EXPECT_EQ(served, program_cursor ? 1u : 0u);
}


void transaction_end_closes_cursors(Conformance &t)
{
    for (Connection *c : {&t.odbc3, &t.odbc2}) {
        // Both versions must report that commit and rollback close cursors.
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
    // rows counts committed rows: 2 now, one more per committed case and none per rollback, so 5
    // after the five cases.
    long rows = 2;
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        Connection &c = k.odbc2 ? t.odbc2 : t.odbc3;
        // Auto-commit off, so the insert below waits for the explicit commit or rollback.
        ASSERT_EQ(set_autocommit(c, false), SQL_SUCCESS) << c.diag();
        {
            // Two readers, one executed directly and one prepared, so both kinds of statement are
            // seen closed.
            Statement direct(c), prepared(c);
            open_reading(direct, k.program_cursor, false);
            open_reading(prepared, k.program_cursor, true);
            // The insert runs on a statement of run's own, inside the open transaction.
            ASSERT_EQ(t.run(c, "insert into t values ('c')").rc, SQL_SUCCESS);
            // ODBC 2 ends the transaction with SQLTransact, given its environment and connection;
            // ODBC 3 with SQLEndTran on the connection.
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
            // Both readers then count the committed rows, 3 after the first commit and still 3
            // after the rollback.
            ASSERT_EQ(SQLExecute(prepared.get()), SQL_SUCCESS) << prepared.diag();
            EXPECT_EQ(count_rows(prepared), rows);
            ASSERT_EQ(SQLExecDirect(direct.get(), sql_text("select x from t"), SQL_NTS), SQL_SUCCESS);
            EXPECT_EQ(count_rows(direct), rows);
        }
        // The readers' scope has closed; auto-commit goes back on so the next case starts with
        // nothing pending.
        ASSERT_EQ(set_autocommit(c, true), SQL_SUCCESS) << c.diag();
    }
    // Auto-commit off: a change waits, unseen by another connection, until
    // auto-commit goes on again, which commits it and so closes the cursors.
    ASSERT_EQ(set_autocommit(t.odbc3, false), SQL_SUCCESS);
    {
        // A reader on the program's cursor, left open across the commit below.
        Statement open(t.odbc3);
        open_reading(open, true, false);
        ASSERT_EQ(t.run(t.odbc3, "insert into t values ('d')").rc, SQL_SUCCESS);
        // 'd' waits uncommitted, so the ODBC 2 connection still counts 5.
        EXPECT_EQ(t.odbc2.query("select count(*) from t"), (std::vector<Row>{{std::to_string(rows)}}));
        ASSERT_EQ(set_autocommit(t.odbc3, true), SQL_SUCCESS) << t.odbc3.diag();
        // The driver manager does not know this commit: the driver refuses.
        EXPECT_EQ(SQLFetch(open.get()), SQL_ERROR);
        // 24000 is invalid cursor state, answered by the driver, while the driver manager still
        // takes the cursor for open.
        EXPECT_EQ(first_state(SQL_HANDLE_STMT, open.get()), "24000");
        char x[4];
        SQLLEN len;
        EXPECT_EQ(SQLGetData(open.get(), 1, SQL_C_CHAR, x, sizeof x, &len), SQL_ERROR);
        EXPECT_EQ(first_state(SQL_HANDLE_STMT, open.get()), "24000");
        // Closed (the driver manager still counts it open) and run again,
        // it reads as before.
        ASSERT_EQ(SQLFreeStmt(open.get(), SQL_CLOSE), SQL_SUCCESS);
        ASSERT_EQ(SQLExecDirect(open.get(), sql_text("select x from t"), SQL_NTS), SQL_SUCCESS);
        // After the close and a new run, the committed 'd' makes 6 rows.
        EXPECT_EQ(count_rows(open), rows + 1);
    }
    // ++rows makes 6, now seen by the other connection too.
    EXPECT_EQ(t.odbc2.query("select count(*) from t"), (std::vector<Row>{{std::to_string(++rows)}}));
    // Auto-commit on: each statement is committed as it runs; a rollback
    // has nothing left to undo.
    ASSERT_EQ(t.run(t.odbc3, "insert into t values ('e')").rc, SQL_SUCCESS);
    // 'e' is already committed, so the rollback succeeds and the other connection counts 7.
    EXPECT_EQ(SQLEndTran(SQL_HANDLE_DBC, t.odbc3.get(), SQL_ROLLBACK), SQL_SUCCESS);
    EXPECT_EQ(t.odbc2.query("select count(*) from t"), (std::vector<Row>{{std::to_string(++rows)}}));
}

void isolation_read_committed(Conformance &t)
{
    for (Connection *c : {&t.odbc3, &t.odbc2}) {
        SCOPED_TRACE(c == &t.odbc3 ? "ODBC 3" : "ODBC 2");
        // Both versions report read committed as the only option and as the default.
        EXPECT_EQ(info_number<SQLUINTEGER>(*c, SQL_TXN_ISOLATION_OPTION), SQLUINTEGER(SQL_TXN_READ_COMMITTED));
        EXPECT_EQ(info_number<SQLUINTEGER>(*c, SQL_DEFAULT_TXN_ISOLATION), SQLUINTEGER(SQL_TXN_READ_COMMITTED));
        auto level = [&] {
            SQLUINTEGER value = 0;
            EXPECT_EQ(SQLGetConnectOption(c->get(), SQL_TXN_ISOLATION, &value), SQL_SUCCESS) << c->diag();
            return value;
        };
        EXPECT_EQ(level(), SQLUINTEGER(SQL_TXN_READ_COMMITTED));
        // Setting the level it already has succeeds.
        EXPECT_EQ(SQLSetConnectOption(c->get(), SQL_TXN_ISOLATION, SQL_TXN_READ_COMMITTED), SQL_SUCCESS) << c->diag();
        // The page is silent on another level: refused, as a value the
        // driver does not offer, rather than quietly changed.
        for (SQLULEN other : {SQL_TXN_READ_UNCOMMITTED, SQL_TXN_REPEATABLE_READ, SQL_TXN_SERIALIZABLE}) {
            SCOPED_TRACE(other);
            // Every other level fails with HY024, S1009 under ODBC 2, and the level read back
            // stays read committed.
            EXPECT_EQ(SQLSetConnectOption(c->get(), SQL_TXN_ISOLATION, other), SQL_ERROR);
            EXPECT_EQ(dbc_state(*c), state_for(t, c, "HY024", "S1009"));
            EXPECT_EQ(level(), SQLUINTEGER(SQL_TXN_READ_COMMITTED));
        }
    }
    SQLUINTEGER value = 0;
    EXPECT_EQ(SQLGetConnectAttr(t.odbc3.get(), SQL_ATTR_TXN_ISOLATION, &value, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(value, SQLUINTEGER(SQL_TXN_READ_COMMITTED));
    // The ODBC 3 attribute form refuses serializable the same way.
    EXPECT_EQ(SQLSetConnectAttr(t.odbc3.get(), SQL_ATTR_TXN_ISOLATION,
                                reinterpret_cast<SQLPOINTER>(SQL_TXN_SERIALIZABLE), 0),
              SQL_ERROR);
    EXPECT_EQ(dbc_state(t.odbc3), "HY024");
}

void static_read_only_cursor(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT)").rc, SQL_SUCCESS);
    for (const char *x : {"1", "2", "3", "4", "5"})
        t.odbc3.exec(std::string("insert into t values ('") + x + "')");
    // Each cursor type must be taken as asked and read back, with read-only concurrency through
    // both the option and the attribute call.
    for (SQLULEN type : {SQL_CURSOR_STATIC, SQL_CURSOR_FORWARD_ONLY}) {
        SCOPED_TRACE(type == SQL_CURSOR_STATIC ? "static" : "forward-only");
        Statement st(t.odbc3);
        SQLULEN value = 0;
        EXPECT_EQ(SQLSetStmtOption(st.get(), SQL_CURSOR_TYPE, type), SQL_SUCCESS) << st.diag();
        EXPECT_EQ(SQLSetStmtOption(st.get(), SQL_CONCURRENCY, SQL_CONCUR_READ_ONLY), SQL_SUCCESS) << st.diag();
        EXPECT_EQ(SQLGetStmtOption(st.get(), SQL_CURSOR_TYPE, &value), SQL_SUCCESS);
        EXPECT_EQ(value, type);
        EXPECT_EQ(SQLGetStmtOption(st.get(), SQL_CONCURRENCY, &value), SQL_SUCCESS);
        EXPECT_EQ(value, SQLULEN(SQL_CONCUR_READ_ONLY));
        EXPECT_EQ(SQLGetStmtAttr(st.get(), SQL_ATTR_CONCURRENCY, &value, 0, nullptr), SQL_SUCCESS);
        EXPECT_EQ(value, SQLULEN(SQL_CONCUR_READ_ONLY));
        // A forward-only cursor just reads its 5 rows in order.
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
        char x[2][4] = {};
        SQLLEN len[2] = {};
        // x is two 4-byte buffers side by side; column-wise binding puts row i of a row set at
        // x[i] and its length at len[i].
        ASSERT_EQ(SQLBindCol(st.get(), 1, SQL_C_CHAR, x, sizeof x[0], len), SQL_SUCCESS);
        // Five rows 1 to 5 in row sets of 2: the third next gives 5 and no row, the fourth is past
        // the end; prior from there gives the last full set 4 5; absolute 3 gives 3 4; last gives
        // 4 5; relative -1 from row 4 starts at row 3.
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
            SQLULEN fetched = 99;
            // status starts at 99 so a row the fetch does not report reads as ?.
            SQLUSMALLINT status[2] = {99, 99};
            ASSERT_EQ(SQLExtendedFetch(st.get(), s.how, s.row, &fetched, status), s.rc) << st.diag();
            // SQL_NO_DATA leaves the buffers as they were, so nothing is compared.
            if (s.rc != SQL_SUCCESS)
                continue;
            std::string got;
            for (size_t i = 0; i < 2; i++)
                got += status[i] == SQL_ROW_SUCCESS ? std::string(x[i], static_cast<size_t>(len[i]))
                                                    : std::string(status[i] == SQL_ROW_NOROW ? "-" : "?");
            EXPECT_EQ(got, s.rows);
            // fetched is 2 for a full set and 1 where the set ends in no row.
            EXPECT_EQ(fetched, static_cast<SQLULEN>(s.rows.find('-') == std::string::npos ? 2 : 1));
        }
        // Read-only: no row changes through it.
        EXPECT_EQ(SQLSetPos(st.get(), 1, SQL_UPDATE, SQL_LOCK_NO_CHANGE), SQL_ERROR);
    }
}

void dbms_name(Conformance &t)
{
    // Both versions must answer ACCESS.
    for (Connection *c : {&t.odbc3, &t.odbc2})
        EXPECT_EQ(t.info(*c, SQL_DBMS_NAME), "ACCESS");
    // What the program asks for a new row's number after it.
    EXPECT_EQ(records::lastRecordNumberStatement(t.info(t.odbc3, SQL_DBMS_NAME)), "select @@IDENTITY");
}

void get_data_any_column(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (a TEXT, b TEXT, c MEMO, d TEXT)").rc, SQL_SUCCESS);
    const std::string long_text = repeat("单", 600);  // over 510 characters
    ASSERT_EQ(t.run(t.odbc3, "insert into t values ('a', 'b', ?, 'd')", {long_text}).rc, SQL_SUCCESS);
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
        // Column 4 is bound and columns 1 to 3 are not; the bound value arrives with the fetch.
        ASSERT_EQ(SQLBindCol(st.get(), 4, SQL_C_CHAR, d, sizeof d, &dlen), SQL_SUCCESS);
        ASSERT_EQ(SQLExecDirect(st.get(), sql_text("select a, b, c, d from t"), SQL_NTS), SQL_SUCCESS);
        ASSERT_EQ(SQLFetch(st.get()), SQL_SUCCESS);
        EXPECT_EQ(std::string(d), "d");
        std::string c;
        // Each call fills up to 255 bytes and a terminator, so the 600 characters come in several
        // pieces; c += chunk appends up to the terminator.
        char chunk[256];
        SQLLEN len = 0;
        SQLRETURN rc;
        // The long text in pieces: the first length told is at least the
        // text's (Jet 4.0 may tell twice as much past 510 characters; the
        // stand-in tells the exact length), and the pieces end with
        // SQL_NO_DATA, which is what a reader must go by.
        bool first = true;
        while ((rc = SQLGetData(st.get(), 3, SQL_C_CHAR, chunk, sizeof chunk, &len)) != SQL_NO_DATA) {
            ASSERT_TRUE(SQL_SUCCEEDED(rc)) << st.diag();
            if (first) {
                // Only the first length told is compared, with the byte size of the whole text.
                EXPECT_EQ(len, static_cast<SQLLEN>(long_text.size()));
            }
            first = false;
            c += chunk;
        }
        EXPECT_EQ(c, long_text);
        // Columns 2 and 1, read after 3, must still answer.
        for (SQLUSMALLINT col : {2, 1}) {
            char v[8] = "";
            ASSERT_EQ(SQLGetData(st.get(), col, SQL_C_CHAR, v, sizeof v, &len), SQL_SUCCESS) << st.diag();
            EXPECT_EQ(std::string(v), col == 1 ? "a" : "b");
        }
    }
}

void prepare_then_execute(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (a TEXT, b TEXT)").rc, SQL_SUCCESS);
    // Too few values for the columns named: prepared without a word, it
    // fails when it runs.
    Statement st(t.odbc3);
    // The missing value is not found at preparation; execution fails and no row is stored.
    EXPECT_EQ(SQLPrepare(st.get(), sql_text("insert into t (a, b) values ('x')"), SQL_NTS), SQL_SUCCESS);
    EXPECT_EQ(SQLExecute(st.get()), SQL_ERROR);
    EXPECT_EQ(t.odbc3.query("select count(*) from t"), (std::vector<Row>{{"0"}}));
    // A good statement, prepared once, runs as often as asked.
    char value[8] = "";
    SQLLEN ind = SQL_NTS;
    // The same statement handle is prepared again, now with a marker, and value is bound once.
    ASSERT_EQ(SQLPrepare(st.get(), sql_text("insert into t (a) values (?)"), SQL_NTS), SQL_SUCCESS) << st.diag();
    ASSERT_EQ(SQLBindParameter(st.get(), 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, value, 0, &ind),
              SQL_SUCCESS);
    for (const char *v : {"p", "q"}) {
        // SQL_NTS and a buffer read at each execution: changing value between calls inserts p,
        // then q.
        std::strcpy(value, v);
        EXPECT_EQ(SQLExecute(st.get()), SQL_SUCCESS) << st.diag();
    }
    EXPECT_EQ(t.odbc3.query("select a from t order by a"), (std::vector<Row>{{"p"}, {"q"}}));
}

void driver_connect_keywords(Conformance &t)
{
    // The file's name and directory, for the DBQ relative to DefaultDir.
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
    // The first three carry a DBQ the driver can find and connect; without DBQ, or with a file
    // that does not exist, the connection must fail.
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        Connection c(t.env3);
        SQLRETURN rc = c.driver_connect(k.text);
        EXPECT_EQ(SQL_SUCCEEDED(rc), k.connects) << c.diag();
        if (k.connects) {
            // A connection that opens must also answer a query.
            EXPECT_EQ(c.query("select 1"), (std::vector<Row>{{"1"}}));
        }
    }
}

void connection_dead(Conformance &t)
{
    SQLUINTEGER dead = 99;
    // The attribute is read into a SQLUINTEGER; 99 shows whether the call wrote it.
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
    // A connection of its own, through ODBC 2, so the disconnect attempt leaves the fixture's
    // connections alone.
    Connection c(t.env2);
    ASSERT_TRUE(SQL_SUCCEEDED(c.driver_connect(access_connection_text(t.file.string())))) << c.diag();
    ASSERT_EQ(set_autocommit(c, false), SQL_SUCCESS) << c.diag();
    ASSERT_EQ(t.run(c, "insert into t values ('a')").rc, SQL_SUCCESS);
    // 25000 is invalid transaction state, with the uncommitted insert still pending.
    EXPECT_EQ(SQLDisconnect(c.get()), SQL_ERROR);
    EXPECT_EQ(first_state(SQL_HANDLE_DBC, c.get()), "25000");
    // Still connected, the transaction still open: another program waits
    // for it, and its row is not seen.
    EXPECT_EQ(t.odbc3.query("select count(*) from t"), (std::vector<Row>{{"0"}}));
    // After the rollback the ODBC 3 connection inserts 'b', and 'b' is the only row: 'a' is
    // undone.
    ASSERT_EQ(SQLTransact(t.env2.get(), c.get(), SQL_ROLLBACK), SQL_SUCCESS) << c.diag();
    EXPECT_EQ(t.run(t.odbc3, "insert into t values ('b')").rc, SQL_SUCCESS);
    EXPECT_EQ(t.odbc3.query("select x from t"), (std::vector<Row>{{"b"}}));
}

// Each row's what becomes its test name through test_name, so descriptions must differ within
// their first 60 name characters, since gtest refuses duplicate names; "LIKE: the wildcards % and
// _, Latin letters without case" becomes LIKE_the_wildcards_and_Latin_letters_without_case.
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
    {"the identifier quote is the back quote, and names in back quotes or brackets work",
     "SQLGetInfo Returned Values for Access: SQL_IDENTIFIER_QUOTE_CHAR \"`\" (back quote)",
     identifier_quote},
    {"string constants take single quotes only",
     "String Limitations: only SQL-92 string constants (single quotation marks)",
     single_quoted_constants},
    {"a pipe character '|' is refused in a string constant and in back quotes; a parameter "
     "may hold one",
     "String Limitations: the pipe character cannot be used in a string, in back quotes or not; "
     "pass strings in parameters", pipe_refused},
    {"a statement over 65,000 characters is refused",
     "String Limitations: at most 65,000 characters; SQLGetInfo Returned Values for Access: "
     "SQL_MAX_STATEMENT_LEN 65000", statement_length},
    {"a string constant over 255 characters is refused",
     "SQLGetInfo Returned Values for Access: SQL_MAX_CHAR_LITERAL_LEN 255", literal_length},
    {"one statement a call",
     "SQLGetInfo Returned Values for Access: SQL_MULT_RESULT_SETS \"N\", SQL_BATCH_SUPPORT 0",
     one_statement_at_a_time},
    {"SQLMoreResults always answers no data", "SQLMoreResults (Desktop Database Drivers)",
     more_results},
    {"select @@IDENTITY gives the counter of this connection's last insert",
     "Retrieving Identity or Autonumber Values (ADO.NET): Jet 4.0 answers SELECT @@IDENTITY",
     identity},
    {"LIKE: the wildcards % and _, Latin letters without case",
     "LIKE Predicate Limitations: SQL-92 LIKE pattern matching; silent on case, which the "
     "General sort order ignores", like_wildcards},
    {"LIKE: bracket lists [abc], [a-c], [!abc], [%]",
     "LIKE Predicate Escape Character (ODBC): '[%]AAA%' is Access's native syntax; the other "
     "list forms are Access's own pattern syntax", like_bracket_lists},
    {"LIKE: no ESCAPE clause",
     "LIKE Predicate Limitations: an escape clause is not supported; SQLGetInfo Returned Values "
     "for Access: SQL_LIKE_ESCAPE_CLAUSE \"N\"", like_no_escape},
    {"LIKE: only the first 255 characters of a longer value",
     "LIKE Predicate Limitations", like_first_255_characters},
    {"LIKE: an unclosed or empty bracket list is an error",
     "silent: refused, so that an unescaped '[' in a pattern shows", like_invalid_pattern},
    {"LIKE on a COUNTER or other numeric column is refused; its text, converted, matches",
     "SQLGetTypeInfo (Access Driver): COUNTER and LONG are SQL_ALL_EXCEPT_LIKE, \"the LIKE "
     "capability can be achieved by converting the value to a character using the ODBC canonical "
     "conversion functions\"; LIKE Predicate Limitations: on a numeric column \"the results may "
     "be unpredictable\" (refused, the stricter reading; silent on the SQLSTATE: HY000); Scalar "
     "Functions (Desktop Database Drivers): CONVERT; SQLGetInfo Returned Values for Access: "
     "SQL_CONVERT_FUNCTIONS SQL_FN_CVT_CONVERT",
     like_on_numbers_refused},
    {"a long text column is compared with string constants of up to 255 characters, never with "
     "a parameter",
     "WHERE Clause Limitations: LONGVARCHAR columns \"can be compared to literals of up to 255 "
     "characters in length, but cannot be compared using parameters\"; SQLColAttributes (Access "
     "Driver): LONGVARCHAR columns are SQL_UNSEARCHABLE; silent on the SQLSTATE: HY000",
     long_text_compared_with_constants_only},
    {"a WHERE clause of more than 40 clauses is refused",
     "WHERE Clause Limitations: \"The maximum number of clauses in a WHERE clause is 40\"; AND "
     "Predicate Limitations: a maximum of 40; silent on the SQLSTATE: HY000; a subquery's WHERE "
     "clause counted on its own, the AND of a BETWEEN joining no clauses (the stricter reading "
     "counts every AND and OR of a clause, parenthesised or not)",
     where_clause_limit},
    {"several results are read at once on one connection",
     "SQLGetInfo Returned Values for Access: SQL_MAX_CONCURRENT_ACTIVITIES 0 (no limit)",
     results_open_at_once},
    {"a record over 2,000 characters outside its long texts is refused: \"Record is too large.\"",
     "Specifications for an Access database (Microsoft KB 302524): \"Number of characters in a "
     "record: 2,000 (excluding Memo and OLE Object fields)\"; SQLGetInfo Returned Values for "
     "Access: SQL_MAX_ROW_SIZE 2096, SQL_MAX_ROW_SIZE_INCLUDES_LONG \"N\"; silent on the "
     "SQLSTATE: HY000. Counted in characters, a GBK character as one (open: whether the driver "
     "counts a GBK value in bytes)",
     record_size_limit},
    {"IN with a list of numbers on the counter column, 500 of them in one statement",
     "Additional Supported ODBC SQL Grammar: IN (valuelist) (Core); silent on the list's length: "
     "500 numbers keep a statement far within String Limitations' 65,000 characters, and an IN "
     "list is one clause of WHERE Clause Limitations' 40", in_value_list},
    {"COUNTER, TEXT(n), TEXT, MEMO and LONGTEXT make the driver's column types and sizes",
     "Microsoft Access Data Types; CREATE TABLE Statement Limitations (no length: 255); "
     "silent on a long text's size, 1073741823 as the driver reports it", access_types},
    {"the program's unit table, its names in back quotes or brackets",
     "Microsoft Access Data Types", unit_table},
    {"TEXT(256) and a 256th column are refused",
     "CREATE TABLE Statement Limitations: at most 255 columns; silent on TEXT(256): refused "
     "like the Access text field's 255", table_limits},
    {"a value longer than its TEXT column refuses the insert or update (22001)",
     "INSERT Statement Limitations: too long data is truncated on the right without warning; "
     "Data Truncation Detection Enabled Using ExtendedAnsiSQL: with ExtendedAnsiSQL on, the "
     "truncation is detected (SQLExecute (ODBC): 22001 String data, right truncation).  The "
     "stricter reading on purpose: the program checks a value's length before it saves and "
     "relies on a value that slips past that check failing, never being cut short unseen",
     text_length_enforced},
    {"character parameters: column size 1 to 255, a longer value refused",
     "silent on the driver pages; SQLBindParameter (ODBC): HY104 Invalid precision value, as the "
     "driver answers a SQL_VARCHAR over 255; SQLExecute (ODBC): 22001", parameter_sizes},
    {"the highest counter, and the rows numbered after one",
     "SQLGetInfo Returned Values for Access: SQL_AGGREGATE_FUNCTIONS \"All set\"; SQLGetTypeInfo "
     "(Access Driver): COUNTER is searchable by all but LIKE",
     highest_counter_and_rows_after},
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
    {"a static or forward-only cursor is read-only as asked; row sets with SQLExtendedFetch",
     "SQLSetScrollOptions (Desktop Database Drivers): forward and static cursors are supported "
     "for SQL_CONCUR_READ_ONLY; silent on SQL_ROWSET_SIZE and SQLExtendedFetch: as the ODBC "
     "pages (SQLExtendedFetch (ODBC)), scrolling both ways", static_read_only_cursor},
    {"SQL_DBMS_NAME is ACCESS, for which the program asks select @@IDENTITY",
     "SQLGetInfo Returned Values for Access: SQL_DBMS_NAME \"ACCESS\"", dbms_name},
    {"SQLGetData reads any column in any order, long text in pieces",
     "SQLGetData (Desktop Database Drivers): any column, whether or not bound columns follow, in "
     "any order; past 510 characters Jet 4.0 may tell twice the length, the stand-in tells the "
     "exact one (a reader goes by SQL_NO_DATA)", get_data_any_column},
    {"a prepared statement runs as often as asked; a malformed one never runs",
     "SQLPrepare (Desktop Database Drivers): a wrong number of columns is an error at execution, "
     "not at preparation (the program checks both calls)",
     prepare_then_execute},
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

// The one test each row runs: its source is recorded as a test property and traced, so any failure
// names the documentation it checks against.
TEST_P(Conformance, AsDocumented)
{
    RecordProperty("source", GetParam().source);
    SCOPED_TRACE(GetParam().source);
    GetParam().check(*this);
}

std::string test_name(const char *what)
{
    // Letters and digits are kept and each run of other characters becomes one underscore, none
    // leading; the length is checked before each character, so the name stops at 60, and trailing
    // underscores are dropped: "one statement a call" gives one_statement_a_call.
    std::string name;
    for (const char *p = what; *p && name.size() < 60; p++)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += *p;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

// Each row becomes AccessDriver/Conformance.AsDocumented/ followed by its test_name.
INSTANTIATE_TEST_SUITE_P(AccessDriver, Conformance, ::testing::ValuesIn(behaviours),
                         [](const auto &info) { return test_name(info.param.what); });

}  // namespace
