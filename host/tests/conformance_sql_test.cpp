// Statements as the Access driver takes them: quoting, string constants, lengths,
// LIKE, WHERE clauses and IN lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conformance_support.h"
#include "odbc_test_support.h"
#include "records/sql_text.h"

using namespace vo_test;

namespace {

// The driver must report the back quote as its identifier quote. A table and columns whose names
// hold spaces, parentheses and angle brackets are then created and filled using both back quotes
// and brackets.
void identifier_quote(Conformance &t)
{
    char quote[8] = "";
    SQLSMALLINT len = 0;
    // len counts the characters returned without the terminator, so the string is built from
    // exactly those.
    ASSERT_EQ(SQLGetInfo(t.odbc3.get(), SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &len), SQL_SUCCESS);
    EXPECT_EQ(std::string(quote, len), "`");
    // Back quotes, and Access's own brackets, around names that need them.
    for (const char *sql : {"create table `单位(信息)` (`a b` TEXT(10), [c<d>] TEXT(10))",
                            "insert into `单位(信息)` (`a b`, [c<d>]) values ('x', 'y')",
                            "insert into [单位(信息)] ([a b], `c<d>`) values ('z', 'w')"}) {
        Outcome o = t.run(t.odbc3, sql);
        EXPECT_EQ(o.rc, SQL_SUCCESS) << sql << ": " << o.diag;
    }
    // Ordering by the first column puts 'x' before 'z', matching the insert order.
    EXPECT_EQ(t.odbc3.query("select `a b`, [c<d>] from `单位(信息)` order by 1"),
              (std::vector<Row>{{"x", "y"}, {"z", "w"}}));
}

// Text in double quotes is refused with a syntax error, and a doubled single quote inside a
// constant stands for one quote.
void single_quoted_constants(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT)").rc, SQL_SUCCESS);
    for (const char *sql : {"select \"x\"", "insert into t values (\"abc\")",
                            "select x from t where x = \"abc\""}) {
        Outcome o = t.run(t.odbc3, sql);
        EXPECT_EQ(o.rc, SQL_ERROR) << sql;
        EXPECT_EQ(o.state, "42000") << sql;
    }
    // The same refusal on the ODBC 2 connection reports 37000, the ODBC 2 SQLSTATE for a syntax
    // error, where ODBC 3 reports 42000.
    EXPECT_EQ(t.run(t.odbc2, "select \"x\"").state, "37000");
    EXPECT_EQ(t.run(t.odbc3, "insert into t values ('it''s')").rc, SQL_SUCCESS);
    EXPECT_EQ(t.odbc3.query("select x from t"), (std::vector<Row>{{"it's"}}));
}

// Four statements carry a pipe character: in a constant, in a LIKE pattern constant, in a
// back-quoted name, and as the || operator. Each must be refused with 42000.
void pipe_refused(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT)").rc, SQL_SUCCESS);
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
    // The pattern passed as a parameter matches only 'a|b', so the second row inserted above is
    // not seen as holding a pipe.
    EXPECT_EQ(t.odbc3.query("select x from t where x like ? order by x", {std::string("%|%")}),
              (std::vector<Row>{{"a|b"}}));
}

// Checks that 65,000 characters is the longest statement accepted, that one character more is
// refused with HY000 and a message naming the limit, and that SQLGetInfo reports the same limit.
void statement_length(Conformance &t)
{
    // select 1 as [...]: a name of GBK characters fills the rest.
    auto statement = [](size_t chars) {
        // head is 13 characters and tail is 1, so statement(65000) repeats the character 64,986
        // times. Since that character takes more than one byte, the limit is counted in
        // characters, not bytes.
        const std::string head = "select 1 as [", tail = "]";
        return head + repeat("单", chars - head.size() - tail.size()) + tail;
    };
    Outcome fits = t.run(t.odbc3, statement(65000));
    EXPECT_EQ(fits.rc, SQL_SUCCESS) << fits.diag;
    Outcome over = t.run(t.odbc3, statement(65001));
    EXPECT_EQ(over.rc, SQL_ERROR);
    EXPECT_EQ(over.state, "HY000");
    EXPECT_NE(over.diag.find("65,000"), std::string::npos) << over.diag;
    SQLUINTEGER max = 0;
    ASSERT_EQ(SQLGetInfo(t.odbc3.get(), SQL_MAX_STATEMENT_LEN, &max, sizeof max, nullptr), SQL_SUCCESS);
    EXPECT_EQ(max, 65000u);
}

// Checks that 255 characters is the longest string constant. Both an ASCII constant and a
// multi-byte one of 256 characters are refused, while a parameter of 256 characters is accepted.
void literal_length(Conformance &t)
{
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
    for (const auto &c : cases) {
        // The trace shows the literal's size in bytes, not in characters.
        SCOPED_TRACE(c.literal.size());
        Outcome o = t.run(t.odbc3, "insert into t values ('" + c.literal + "')");
        // Only success or failure is compared, since an accepted insert may also return
        // SQL_SUCCESS_WITH_INFO.
        EXPECT_EQ(SQL_SUCCEEDED(o.rc), c.accepted) << o.diag;
        if (!c.accepted) {
            EXPECT_EQ(o.state, "HY000");
        }
    }
    // The same text as a parameter is fine.
    EXPECT_EQ(t.run(t.odbc3, "insert into t values (?)", {repeat("单", 256)}).rc, SQL_SUCCESS);
    SQLUINTEGER max = 0;
    ASSERT_EQ(SQLGetInfo(t.odbc3.get(), SQL_MAX_CHAR_LITERAL_LEN, &max, sizeof max, nullptr), SQL_SUCCESS);
    EXPECT_EQ(max, 255u);
}

// Two statements in one call are refused with 42000, while a single statement with a trailing
// semicolon is accepted.
void one_statement_at_a_time(Conformance &t)
{
    Outcome two = t.run(t.odbc3, "select 1; select 2");
    EXPECT_EQ(two.rc, SQL_ERROR);
    EXPECT_EQ(two.state, "42000");
    EXPECT_EQ(t.run(t.odbc3, "select 1;").rc, SQL_SUCCESS);
    EXPECT_EQ(t.info(t.odbc3, SQL_MULT_RESULT_SETS), "N");
}

// @@IDENTITY must answer per connection. The inserts go through odbc3, odbc3, then odbc2, taking
// counters 1, 2 and 3, so odbc3 last inserted 2 and odbc2 last inserted 3.
void identity(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (id COUNTER PRIMARY KEY, x TEXT)").rc, SQL_SUCCESS);
    for (Connection *c : {&t.odbc3, &t.odbc3, &t.odbc2})
        ASSERT_EQ(t.run(*c, "insert into t (x) values ('a')").rc, SQL_SUCCESS);
    EXPECT_EQ(t.odbc3.query("select @@IDENTITY"), (std::vector<Row>{{"2"}}));
    EXPECT_EQ(t.odbc2.query("select @@IDENTITY"), (std::vector<Row>{{"3"}}));
}

// Where select @@IDENTITY has no answer, the program finds an added row
// among those after the highest number before it, as the program's own
// statements ask.
void highest_counter_and_rows_after(Conformance &t)
{
    t.create_unit_table(t.odbc3);
    // On the empty table the statement still returns one row, and its value is null.
    EXPECT_EQ(t.odbc3.query(records::highestRecordNumberStatement()), (std::vector<Row>{{std::nullopt}}));
    for (int i = 0; i < 3; i++)
        ASSERT_EQ(t.run(t.odbc3, "insert into 单位信息 (单位名称) values ('x')").rc, SQL_SUCCESS);
    // After three inserts into the empty table, the highest number is 3.
    EXPECT_EQ(t.odbc3.query(records::highestRecordNumberStatement()), (std::vector<Row>{{"3"}}));
    Statement st(t.odbc3);
    // Of the rows numbered 1 to 3, the two after 1 are expected.
    ASSERT_EQ(SQLExecDirect(st.get(), sql_text(records::unitsAfterStatement(1)), SQL_NTS), SQL_SUCCESS);
    EXPECT_EQ(count_rows(st), 2);
}

// result is "1" for a match and "0" for none; for a pattern the driver refuses, it is the SQLSTATE
// returned instead.
struct LikeCase {
    std::string subject, pattern, result;
};

// Each comparison is traced as the LIKE expression it tests, so a failing case names its subject
// and pattern.
void like_cases(Conformance &t, const std::vector<LikeCase> &cases)
{
    for (const LikeCase &c : cases) {
        SCOPED_TRACE("'" + c.subject + "' LIKE '" + c.pattern + "'");
        EXPECT_EQ(t.like(c.subject, c.pattern), c.result);
    }
}

void like_wildcards(Conformance &t)
{
    // % matches any run of characters and _ exactly one, so "单_" fails against a four-character
    // subject. Latin letters match without regard to case.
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
    // [abc] matches one listed character, without case, and [!abc] any other character but never
    // the empty string. A list holding only %, _ or [ makes that character literal. A ']' outside
    // a list, and '-' or '!' where they cannot act, stand for themselves. Multi-byte characters
    // are matched whole.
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
    // The ESCAPE clause is refused both written plainly and inside the ODBC escape braces.
    for (const char *sql : {"select 'a' like 'a' escape '\\'", "select 'a' like 'a' {escape '\\'}"}) {
        Outcome o = t.run(t.odbc3, sql);
        EXPECT_EQ(o.rc, SQL_ERROR) << sql;
        EXPECT_EQ(o.state, "42000") << sql;
    }
    EXPECT_EQ(t.info(t.odbc3, SQL_LIKE_ESCAPE_CLAUSE), "N");
}

// LIKE sees only the first 255 characters of the subject. 254 characters plus "x" is 255, so %x
// matches. With "xy" appended, y is the 256th character and is cut off, so %x still matches but
// %y% does not.
void like_first_255_characters(Conformance &t)
{
    const std::string gbk254 = repeat("单", 254), ascii254 = repeat("a", 254);
    like_cases(t, {{gbk254 + "x", "%x", "1"},
                   {gbk254 + "xy", "%x", "1"},
                   {gbk254 + "xy", "%y%", "0"},
                   {ascii254 + "xy", "%y", "0"},
                   {ascii254 + "xy", ascii254 + "x", "1"},
                   {ascii254 + "xy", ascii254 + "xy", "0"}});
    // The same in a long text column, as the search reads the remark.
    ASSERT_EQ(t.run(t.odbc3, "create table t (x MEMO)").rc, SQL_SUCCESS);
    ASSERT_EQ(t.run(t.odbc3, "insert into t values (?)", {gbk254 + "xy"}).rc, SQL_SUCCESS);
    EXPECT_EQ(t.odbc3.query("select count(*) from t where x like '%x%'"), (std::vector<Row>{{"1"}}));
    EXPECT_EQ(t.odbc3.query("select count(*) from t where x like '%y%'"), (std::vector<Row>{{"0"}}));
}

// An unclosed list, or an empty list with or without '!', makes the driver refuse the pattern with
// HY000 rather than treat '[' as a character.
void like_invalid_pattern(Conformance &t)
{
    for (const char *pattern : {"%[%", "[abc", "%[]%", "[!]"}) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(t.like("[abc", pattern), "HY000");
    }
}

// Rows get counters 1 to 12 and n from 0 to 110 in steps of 10. LIKE on either numeric column is
// refused even beside a LIKE on text, while the converted number matches.
void like_on_numbers_refused(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (id COUNTER PRIMARY KEY, n INTEGER, x TEXT)").rc, SQL_SUCCESS);
    for (int i = 0; i < 12; i++)
        t.odbc3.exec("insert into t (n, x) values (" + std::to_string(i * 10) + ", 'a')");
    for (const char *sql : {"select id from t where id like ?", "select id from t where n like ?",
                            "select id from t where x like ? or id like ?"}) {
        SCOPED_TRACE(sql);
        // Each statement gets two parameter values; the failure text must name a LIKE on a number.
        EXPECT_NE(t.odbc3.failure(sql, {std::string("%1%"), std::string("%1%")}).find("LIKE on a number"),
                  std::string::npos);
    }
    // The documented way: the number converted to text.
    EXPECT_EQ(t.odbc3.query("select id from t where {fn CONVERT(id, SQL_VARCHAR)} like ? order by id",
                            {std::string("%1%")}),
              (std::vector<Row>{{"1"}, {"10"}, {"11"}, {"12"}}));
    // Counter 4 is the fourth insert, made with i = 3, so n is 30.
    EXPECT_EQ(t.odbc3.query("select {fn CONVERT(n, SQL_VARCHAR)} from t where id = 4"), (std::vector<Row>{{"30"}}));
}

// Comparing a MEMO column with a parameter, whether in LIKE, with =, as the pattern, or in an
// UPDATE's WHERE, is refused with HY000 and a message naming the parameter. A constant of at most
// 255 characters may still be compared.
void long_text_compared_with_constants_only(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (id COUNTER PRIMARY KEY, x TEXT(20), m MEMO)").rc, SQL_SUCCESS);
    // The MEMO value is 301 characters, longer than any string constant may be.
    ASSERT_EQ(t.run(t.odbc3, "insert into t (x, m) values ('a', ?)", {repeat("单", 300) + "尾"}).rc, SQL_SUCCESS);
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
    // With 254 characters and two %, the constant is 256 characters and is refused.
    EXPECT_EQ(t.run(t.odbc3, "select id from t where m like '%" + repeat("单", 254) + "%'").state, "HY000");
    // A parameter may still set the MEMO column, provided no MEMO is compared with one.
    EXPECT_EQ(t.run(t.odbc3, "update t set m = ? where x = ?", {std::string("新"), std::string("a")}).rc, SQL_SUCCESS);
}

// A WHERE clause of N terms.
std::string where_terms(int n, const char *join = " or ")
{
    // The first term gets no join, so n = 2 gives "x like '%0%' or x like '%1%'"; n = 0 gives an
    // empty string.
    std::string where;
    for (int i = 0; i < n; i++)
        where += (i ? join : "") + std::string("x like '%") + std::to_string(i) + "%'";
    return where;
}

// Checks that a WHERE clause is refused past 40 terms, with HY000 and a message naming 40. The
// count runs across AND, OR and parentheses. The AND of a BETWEEN adds nothing, and a subquery's
// WHERE is counted on its own.
void where_clause_limit(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT)").rc, SQL_SUCCESS);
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
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where.substr(0, 60));
        Outcome o = t.run(t.odbc3, "select x from t where " + c.where);
        EXPECT_EQ(SQL_SUCCEEDED(o.rc), c.accepted) << o.diag;
        if (!c.accepted) {
            EXPECT_EQ(o.state, "HY000");
            EXPECT_NE(o.diag.find("40"), std::string::npos) << o.diag;
        }
    }
}

void in_value_list(Conformance &t)
{
    // Five inserts give counters 1 to 5.
    ASSERT_EQ(t.run(t.odbc3, "create table t (id COUNTER PRIMARY KEY, x TEXT)").rc, SQL_SUCCESS);
    for (int i = 0; i < 5; i++)
        t.odbc3.exec("insert into t (x) values ('a')");
    // 99 matches no row, and the result comes back in id order, not list order.
    EXPECT_EQ(t.odbc3.query("select id from t where id in (4,2,99) order by id"), (std::vector<Row>{{"2"}, {"4"}}));
    // As many numbers as the program puts in one statement (units::kNumbersAStatement).
    std::string numbers;
    // The list runs from 50,000,000 down to 100,000 in steps of 100,000, none of them a counter
    // here, and ends with 3, the only value that matches.
    for (int n = 500; n >= 1; n--)
        numbers += std::to_string(n * 100000) + (n > 1 ? "," : ",3");
    EXPECT_EQ(t.odbc3.query("select id from t where id in (" + numbers + ")"), (std::vector<Row>{{"3"}}));
}

// Each entry gives the behaviour checked, the driver documentation it follows, and the function
// that checks it.
const Behaviour behaviours[] = {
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
    {"IN with a list of numbers on the counter column, 500 of them in one statement",
     "Additional Supported ODBC SQL Grammar: IN (valuelist) (Core); silent on the list's length: "
     "500 numbers keep a statement far within String Limitations' 65,000 characters, and an IN "
     "list is one clause of WHERE Clause Limitations' 40", in_value_list},
    {"the highest counter, and the rows numbered after one",
     "SQLGetInfo Returned Values for Access: SQL_AGGREGATE_FUNCTIONS \"All set\"; SQLGetTypeInfo "
     "(Access Driver): COUNTER is searchable by all but LIKE",
     highest_counter_and_rows_after},
};

// One parameterised Conformance test is made for each entry, named by test_name from the behaviour
// text.
INSTANTIATE_TEST_SUITE_P(AccessDriverSql, Conformance, ::testing::ValuesIn(behaviours),
                         [](const auto &info) { return test_name(info.param.what); });

}  // namespace
