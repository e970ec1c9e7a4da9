// The connection-string and path helpers, with inputs no driver manager
// would pass along.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "access_sql.h"
#include "connstr.h"
#include "dospath.h"

namespace {

std::optional<std::string> take(char *s)
{
    std::unique_ptr<char, decltype(&free)> owned(s, &free);
    return s ? std::optional<std::string>(s) : std::nullopt;
}

std::optional<std::string> get(const std::string &text, const char *key)
{
    return take(vo_connstr_get(text.data(), text.size(), key));
}

TEST(ConnectionString, FindsValues)
{
    const struct {
        const char *text, *key;
        std::optional<std::string> value;
    } cases[] = {
        {"ODBC;DBQ=D:\\app\\Database1.mdb;DefaultDir=D:\\app;", "DBQ", "D:\\app\\Database1.mdb"},
        {"ODBC;DBQ=x;DefaultDir=D:\\app;", "DefaultDir", "D:\\app"},
        {"dbq=x", "DBQ", "x"},
        {" DbQ =x", "dbq", "x"},
        {"Driver={Microsoft Access Driver (*.mdb)};DBQ=x", "Driver",
         "Microsoft Access Driver (*.mdb)"},
        {"DBQ={/a;b/c.mdb};FIL=MS Access", "DBQ", "/a;b/c.mdb"},
        {"DBQ={a}}b};X=1", "DBQ", "a}b"},
        {"DBQ={a}junk;X=1", "X", "1"},
        {"DBQ=first;DBQ=second", "DBQ", "first"},
        {"DBQ=", "DBQ", ""},
        {"ODBC;FIL=MS Access;", "ODBC", std::nullopt},
        {"ODBC;FIL=MS Access;", "DBQ", std::nullopt},
        {"XDBQ=1;DBQX=2", "DBQ", std::nullopt},
        {"DBQ=a=b", "DBQ", "a=b"},
        {"", "DBQ", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(get(c.text, c.key), c.value);
    }
    // Length-bounded: whatever follows the given length is not read.
    std::string text = "DBQ=abc;X=1";
    EXPECT_EQ(take(vo_connstr_get(text.data(), 6, "DBQ")), "ab");
    EXPECT_EQ(take(vo_connstr_get(text.data(), 6, "X")), std::nullopt);
}

TEST(ConnectionString, CreateDbPath)
{
    const struct {
        const char *value;
        std::optional<std::string> path;
    } cases[] = {
        {"\"D:\\my dir\\new.mdb\" General", "D:\\my dir\\new.mdb"},
        {"D:\\new.mdb General", "D:\\new.mdb"},
        {"  /tmp/new.mdb", "/tmp/new.mdb"},
        {"\"/tmp/unclosed", "/tmp/unclosed"},
        {"\"\" General", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(take(vo_create_db_path(c.value)), c.path);
    }
}

TEST(DatabasePath, UnixPathsStayByteForByte)
{
    // GBK bytes and backslashes in a Unix path are the caller's business.
    const char *paths[] = {"/tmp/\xB5\xA5\\x.mdb", "/", "/a/../b.mdb"};
    for (const char *p : paths) {
        SCOPED_TRACE(p);
        EXPECT_EQ(take(vo_database_path(p, "D:\\ignored", "/nonexistent-prefix", nullptr, 0)), p);
    }
}

TEST(DatabasePath, RejectsWhatItCannotPlace)
{
    const struct {
        const char *dbq, *default_dir, *expected_in_message;
    } cases[] = {
        {"", nullptr, "empty"},
        {"Database1.mdb", nullptr, "DefaultDir"},
        {"Database1.mdb", "", "DefaultDir"},
        {"\\\\server\\share\\Database1.mdb", nullptr, "drive letter"},
        {"\\app\\Database1.mdb", nullptr, "drive letter"},
        {"Database1.mdb", "app", "drive letter"},
        {"Q:\\Database1.mdb", nullptr, "Q:"},
        {"D:\\bad\xB5", nullptr, "936"},  // a lead byte with nothing after it
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dbq);
        char err[256] = "";
        EXPECT_EQ(take(vo_database_path(c.dbq, c.default_dir, "/nonexistent-prefix", err,
                                        sizeof err)),
                  std::nullopt);
        EXPECT_NE(std::string(err).find(c.expected_in_message), std::string::npos) << err;
    }
}

// The Access DDL as SQLite gets it: each case the statement, and what runs
// instead (nullopt: the statement runs as it is).
TEST(AccessSql, TranslatesTheAccessTypes)
{
    const std::string fits = " CHECK (" VO_TEXT_FITS_FUNCTION "(", record = ", CHECK (" VO_RECORD_FITS_FUNCTION "(" VO_RECORD_CHARS_FUNCTION "(";
    const struct {
        const char *what;
        std::string sql;
        std::optional<std::string> runs;
    } cases[] = {
        {"the program's table, its shape",
         "create table 单位信息 (编号 COUNTER PRIMARY KEY,`名(称)` TEXT(255),`备注` MEMO)",
         "create table 单位信息 (编号 integer primary key autoincrement,`名(称)` varchar(255)" + fits +
             "`名(称)`, 255, '名(称)')),`备注` longvarchar(1073741823)" + record + "`名(称)`))))"},
        {"brackets, TEXT alone, a constraint after it",
         "CREATE TABLE t ([a b] text NOT NULL, c LongText)",
         "CREATE TABLE t ([a b] varchar(255) NOT NULL" + fits +
             "[a b], 255, 'a b')), c longvarchar(1073741823)" + record + "[a b]))))"},
        {"TEXT(0) is TEXT; a quote in the name",
         "create table t (`it's` VARCHAR(0))",
         "create table t (`it's` varchar(255)" + fits + "`it's`, 255, 'it''s'))" + record + "`it's`))))"},
        {"COUNTER with more after it", "create table t (id counter not null primary key, x text(3) "
                                       "check (x <> 'a,b'), constraint u unique (x))",
         "create table t (id integer primary key autoincrement not null , x varchar(3) "
         "check (x <> 'a,b')" + fits + "x, 3, 'x')), constraint u unique (x)" + record + "x))))"},
        {"AUTOINCREMENT, NOTE", "create table t (id AUTOINCREMENT, n NOTE)",
         "create table t (id integer primary key autoincrement, n longvarchar(1073741823))"},
        {"adding a column", "alter table t add column y TEXT(3);",
         "alter table t add column y varchar(3)" + fits + "y, 3, 'y'));"},
        {"other types stay", "create table t (x integer, y double, z blob)", std::nullopt},
        {"not DDL", "select text, memo from t where counter = 'TEXT(5)'", std::nullopt},
        {"the number as text", "select * from t where {fn CONVERT(编号, SQL_VARCHAR)} like ? or "
                               "{fn convert( a.b , SQL_CHAR )} = '{fn x}'",
         "select * from t where cast(编号 as text) like ? or cast(a.b  as text) = '{fn x}'"},
        {"other escapes stay", "select {fn CONVERT(x, SQL_INTEGER)}, {fn UCASE(x)}", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        char *out = nullptr;
        size_t out_len = 0;
        vo_refusal why{};
        ASSERT_EQ(vo_access_sql(c.sql.data(), c.sql.size(), nullptr, &out, &out_len, &why), 1) << why.message;
        std::unique_ptr<char, decltype(&free)> owned(out, &free);
        EXPECT_EQ(out ? std::optional<std::string>(std::string(out, out_len)) : std::nullopt, c.runs);
    }
}

// A WHERE clause of N terms joined by OR.
std::string terms(int n)
{
    std::string where;
    for (int i = 0; i < n; i++)
        where += (i ? " or c" : "c") + std::to_string(i) + " like 'x'";
    return where;
}

// The long texts of the test's database: columns m and 备注.
int long_text(void *, const char *name, size_t len)
{
    const std::string n(name, len);
    return n == "m" || n == "备注";
}

TEST(AccessSql, RefusesWhatTheDriverRefuses)
{
    const struct {
        std::string sql;
        const char *state, *expected_in_message;
    } cases[] = {
        {"select * from t where " + terms(41), "HY000", "40 clauses"},
        {"select * from t where (" + terms(20) + ") and (" + terms(21) + ")", "HY000", "40 clauses"},
        {"select * from t where x in (select y from u where " + terms(41) + ")", "HY000", "40"},
        {"select * from t where m like ?", "HY000", "parameter"},
        {"select * from t where ? = `备注`", "HY000", "parameter"},
        {"select * from t where t.[m] not like ?", "HY000", "parameter"},
        {"delete from t where x = 1 and m <> ?", "HY000", "parameter"},
        {"create table t (x TEXT(256))", "HY000", "255"},
        {"create table t (x TEXT(10, 2))", "42000", "one size"},
        {"create table t (id COUNTER(1, 1))", "42000", "no size"},
        {"create table t (m MEMO(5))", "42000", "no size"},
        {"alter table t add c COUNTER", "HY000", "COUNTER"},
        {"select \"x\"", "42000", "single quotes"},
        {"select 'a|b'", "42000", "'|'"},
        {"select x from t where x like 'a' escape 'b'", "42000", "ESCAPE"},
        {"select 1; select 2", "42000", "one statement"},
        {"select '" + std::string(256, 'a') + "'", "HY000", "255"},
        {"select 1" + std::string(64993, ' '), "HY000", "65,000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql.substr(0, 60));
        char *out = nullptr;
        size_t out_len = 0;
        vo_refusal why{};
        const vo_schema schema{long_text, nullptr};
        EXPECT_EQ(vo_access_sql(c.sql.data(), c.sql.size(), &schema, &out, &out_len, &why), 0);
        EXPECT_EQ(out, nullptr);
        EXPECT_STREQ(why.state3, c.state);
        EXPECT_NE(std::string(why.message).find(c.expected_in_message), std::string::npos)
            << why.message;
    }
}

// The same limits, and what stays within them.
TEST(AccessSql, TakesWhatStaysWithinTheWhereLimits)
{
    const std::string within[] = {
        "select * from t where " + terms(40),
        "select * from t where (" + terms(20) + ") and (" + terms(20) + ")",
        "select * from t where x between 1 and 2 and " + terms(39),
        "select * from t where " + terms(30) + " or x in (select y from u where " + terms(9) + ")",
        "select * from t where " + terms(39) + " or x in (select y from u where " + terms(40) + ")",
        "select * from t where m like '%x%' and ? = x",
        "update t set m = ?, x = ? where y = ?",
        "insert into t (m) values (?)",
        "select m from t where x = ? order by m",
    };
    for (const std::string &sql : within) {
        SCOPED_TRACE(sql.substr(0, 80));
        char *out = nullptr;
        size_t out_len = 0;
        vo_refusal why{};
        const vo_schema schema{long_text, nullptr};
        EXPECT_EQ(vo_access_sql(sql.data(), sql.size(), &schema, &out, &out_len, &why), 1) << why.message;
        free(out);
    }
}

}  // namespace
