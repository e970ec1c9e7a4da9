// Read-only static cursors the stand-in serves itself, against the SQLite
// driver on its own as the reference: the same calls on the same data must
// give the same results, call by call.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <sstream>

#include "odbc_test_support.h"

using namespace vo_test;

namespace {

// What every call of a script returned, one line a call.
class Trace {
public:
    explicit Trace(SQLHSTMT st) : st_(st) {}
    SQLHSTMT st() const { return st_; }

    // The return code and the SQLSTATEs of the statement's diagnostics.
    SQLRETURN rc(const std::string &call, SQLRETURN r, SQLSMALLINT type = SQL_HANDLE_STMT,
                 SQLHANDLE h = nullptr)
    {
        std::string line = call + " -> " + std::to_string(r);
        if (r == SQL_ERROR || r == SQL_SUCCESS_WITH_INFO) {
            SQLCHAR state[6];
            SQLINTEGER native;
            SQLSMALLINT len;
            SQLCHAR text[512];
            for (SQLSMALLINT i = 1; SQL_SUCCEEDED(SQLGetDiagRec(type, h ? h : st_, i, state, &native,
                                                                text, sizeof text, &len));
                 i++)
                line += std::string(" ") + reinterpret_cast<char *>(state);
        }
        lines.push_back(line);
        return r;
    }
    void note(const std::string &s) { lines.push_back(s); }

    // SQLGetData into a buffer of SIZE bytes, the value as the C type shows it.
    SQLRETURN get(SQLUSMALLINT col, SQLSMALLINT type, SQLLEN size = 64)
    {
        std::vector<unsigned char> buf(size > 0 ? size : 1, 0xEE);
        SQLLEN ind = -77;
        SQLRETURN r = SQLGetData(st_, col, type, size > 0 ? buf.data() : nullptr, size, &ind);
        std::ostringstream os;
        os << "get " << col << " as " << type << "/" << size << " ind " << ind << " "
           << shown(type, buf.data(), size, ind, r);
        rc(os.str(), r);
        return r;
    }

    static std::string shown(SQLSMALLINT type, const unsigned char *p, SQLLEN size, SQLLEN ind,
                             SQLRETURN r)
    {
        if (!SQL_SUCCEEDED(r) || ind == SQL_NULL_DATA || size <= 0)
            return "-";
        std::ostringstream os;
        switch (type) {
        case SQL_C_CHAR:
            os << "'" << reinterpret_cast<const char *>(p) << "'";
            break;
        case SQL_C_SLONG: case SQL_C_ULONG: case SQL_C_LONG:
            os << *reinterpret_cast<const SQLINTEGER *>(p);
            break;
        case SQL_C_SSHORT: case SQL_C_SHORT: case SQL_C_USHORT:
            os << *reinterpret_cast<const SQLSMALLINT *>(p);
            break;
        case SQL_C_SBIGINT: case SQL_C_UBIGINT:
            os << *reinterpret_cast<const SQLBIGINT *>(p);
            break;
        case SQL_C_DOUBLE:
            os.precision(17);
            os << *reinterpret_cast<const double *>(p);
            break;
        case SQL_C_FLOAT:
            os.precision(9);
            os << *reinterpret_cast<const float *>(p);
            break;
        default: {  // bytes as they are
            static const char hex[] = "0123456789abcdef";
            SQLLEN n = ind == SQL_NO_TOTAL || ind > size ? size : ind;
            for (SQLLEN i = 0; i < n; i++)
                os << hex[p[i] >> 4] << hex[p[i] & 15];
        }
        }
        return os.str();
    }

    std::vector<std::string> lines;

private:
    SQLHSTMT st_;
};

// Text and long values, NULLs, numbers in text, BLOBs, GBK text.
const char *const kSetup[] = {
    "create table t (id integer primary key autoincrement, name varchar(20), memo text, "
    "num integer, amount double, raw blob, flag bit, small smallint, big bigint, "
    "单位名称 varchar(255))",
    "insert into t values (1, 'alpha', 'long ' || replace(hex(zeroblob(2500)), '00', 'L!'), 42, "
    "1.5, x'00ff10', 1, 7, 9999999999, '北京单位')",
    "insert into t (id) values (2)",
    "insert into t values (3, '', '', 0, 0.1, x'', 0, -3, -1, '')",
    "insert into t values (4, ' 12abc', '0x1F', -7, 1e300, x'41', 'yes', 300, 1.0e3, '上海单位信息')",
    "insert into t values (5, 'X''41''', '010', '3.9', 'text', 'blob as text', 'no', 'x', 'y', "
    "'的单')",
};

class ServedCursor : public ::testing::TestWithParam<SQLINTEGER> {
protected:
    void SetUp() override
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(template_.c_str(), &db), SQLITE_OK);
        std::string sql = "begin;";
        for (const char *s : kSetup)
            sql += std::string(s) + ";";
        for (int i = 6; i <= 40; i++)
            sql += "insert into t (id, name, num) values (" + std::to_string(i) + ", 'row" +
                   std::to_string(i) + "', " + std::to_string(i * 10) + ");";
        sql += "commit;";
        char *err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << err;
        sqlite3_free(err);
        sqlite3_close(db);
    }

    using Script = std::function<void(Trace &, Connection &)>;

    // Runs SCRIPT on a fresh copy of the table through the stand-in and
    // through the real driver alone, on a statement that asks for a static,
    // read-only cursor; SERVED tells whether the stand-in should serve it.
    void compare(const std::string &sql, const Script &script, bool served = true,
                 const std::vector<std::optional<std::string>> &params = {})
    {
        std::vector<std::string> traces[2];
        for (int side = 0; side < 2; side++) {
            SCOPED_TRACE(side == 0 ? "through the stand-in" : "the real driver alone");
            fs::path file = tmp_ / (side == 0 ? "standin.db" : "real.db");
            fs::copy_file(template_, file, fs::copy_options::overwrite_existing);
            Environment env;
            SQLSetEnvAttr(env.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(GetParam()), 0);
            Connection conn(env);
            std::string text =
                side == 0 ? access_connection_text(file.string())
                          : "Driver=" VO_REAL_DRIVER_FILE ";Database=" + file.string() +
                                ";LoadExt=" VO_STANDIN_EXTENSION_FILE ";";
            ASSERT_TRUE(SQL_SUCCEEDED(conn.driver_connect(text))) << conn.diag();
            Statement st(conn);
            static_cursor(st.get());
            Trace t(st.get());
            std::vector<std::string> values;
            std::vector<SQLLEN> inds(params.size());
            values.reserve(params.size());
            for (size_t i = 0; i < params.size(); i++) {
                values.push_back(params[i].value_or(""));
                inds[i] = params[i] ? SQL_NTS : SQL_NULL_DATA;
                bind_text(st.get(), static_cast<SQLUSMALLINT>(i + 1), values[i].data(), &inds[i]);
            }
            t.rc("execute", SQLExecDirect(st.get(), sql_text(sql), SQL_NTS));
            if (side == 0) {
                EXPECT_EQ(served_by_standin(st.get()), served) << sql;
            }
            script(t, conn);
            traces[side] = t.lines;
        }
        size_t same = 0;
        while (same < traces[0].size() && same < traces[1].size() && traces[0][same] == traces[1][same])
            same++;
        if (same < traces[0].size() || same < traces[1].size())
            ADD_FAILURE() << sql << "\nfirst difference at call " << same << ":\n  stand-in: "
                          << (same < traces[0].size() ? traces[0][same] : "(end)")
                          << "\n  reference: " << (same < traces[1].size() ? traces[1][same] : "(end)");
    }

    // A text parameter as the program binds one: SQL_C_CHAR for SQL_VARCHAR.
    static SQLRETURN bind_text(SQLHSTMT st, SQLUSMALLINT n, char *value, SQLLEN *ind)
    {
        return SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, value, 0, ind);
    }

    static void static_cursor(SQLHSTMT st)
    {
        SQLSetStmtAttr(st, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0);
        SQLSetStmtAttr(st, SQL_ATTR_CONCURRENCY, reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);
    }
    static bool served_by_standin(SQLHSTMT st)
    {
        SQLULEN served = 0;
        return SQL_SUCCEEDED(SQLGetStmtAttr(st, kServedByStandIn, &served, 0, nullptr)) && served == 1;
    }

    // Every column of every row as text, long values in pieces of 7 bytes.
    static void all_as_text(Trace &t, int cols)
    {
        while (SQL_SUCCEEDED(t.rc("fetch", SQLFetch(t.st()))))
            for (int c = 1; c <= cols; c++)
                for (int piece = 0; piece < 1000 && t.get(c, SQL_C_CHAR, 8) != SQL_NO_DATA; piece++)
                    ;
    }

    TempDir tmp_;
    fs::path template_ = tmp_ / "template.db";
};

TEST_P(ServedCursor, RowsAndLongValuesInPieces)
{
    compare("select * from t order by id", [](Trace &t, Connection &) { all_as_text(t, 10); });
    compare("select id, name from t where id > 100", [](Trace &t, Connection &) {
        all_as_text(t, 2);
        t.get(1, SQL_C_CHAR);
        t.rc("row count", [&] {
            SQLLEN n = -5;
            SQLRETURN r = SQLRowCount(t.st(), &n);
            t.note("rows " + std::to_string(n));
            return r;
        }());
    });
}

TEST_P(ServedCursor, ConversionsOfEveryKindOfValue)
{
    const SQLSMALLINT types[] = {SQL_C_SLONG, SQL_C_SSHORT, SQL_C_STINYINT, SQL_C_UTINYINT,
                                 SQL_C_SBIGINT, SQL_C_UBIGINT, SQL_C_DOUBLE, SQL_C_FLOAT,
                                 SQL_C_BIT, SQL_C_DEFAULT, SQL_C_BINARY, SQL_C_CHAR};
    compare("select * from t where id <= 5 order by id", [&](Trace &t, Connection &) {
        while (SQL_SUCCEEDED(t.rc("fetch", SQLFetch(t.st()))))
            for (int c = 1; c <= 10; c++)
                for (SQLSMALLINT type : types)
                    t.get(c, type, type == SQL_C_BINARY ? 4 : 64);
        t.get(1, SQL_C_CHAR);  // after the last row
    });
    // No buffer, a buffer of one byte, a column that is not there.
    compare("select name, raw from t where id = 1", [](Trace &t, Connection &) {
        t.rc("fetch", SQLFetch(t.st()));
        t.get(1, SQL_C_CHAR, 0);
        t.get(1, SQL_C_CHAR, 1);
        t.get(1, SQL_C_CHAR, 3);
        t.get(2, SQL_C_BINARY, 0);
        t.get(2, SQL_C_BINARY, 2);
        t.get(2, SQL_C_BINARY, 2);
        t.get(2, SQL_C_BINARY, 2);
        t.get(0, SQL_C_CHAR);
        t.get(3, SQL_C_CHAR);
    });
}

// Bound buffers of a row set, shown after each fetch.
struct Bound {
    SQLINTEGER id[3];
    SQLLEN id_ind[3];
    char name[3][8];
    SQLLEN name_ind[3];
    double amount[3];
    SQLLEN amount_ind[3];
    void bind(SQLHSTMT st)
    {
        SQLBindCol(st, 1, SQL_C_SLONG, id, 0, id_ind);
        SQLBindCol(st, 2, SQL_C_CHAR, name, sizeof name[0], name_ind);
        SQLBindCol(st, 3, SQL_C_DOUBLE, amount, 0, amount_ind);
    }
    std::string shown(SQLULEN rows) const
    {
        std::ostringstream os;
        for (SQLULEN i = 0; i < rows && i < 3; i++)
            os << " [" << id[i] << "/" << id_ind[i] << " "
               << (name_ind[i] == SQL_NULL_DATA ? "-" : name[i]) << "/" << name_ind[i] << " "
               << (amount_ind[i] == SQL_NULL_DATA ? 0 : amount[i]) << "/" << amount_ind[i] << "]";
        return os.str();
    }
};

TEST_P(ServedCursor, RowSetsScrollingBackAndToAbsoluteRows)
{
    const struct {
        SQLUSMALLINT orientation;
        SQLLEN offset;
    } moves[] = {{SQL_FETCH_NEXT, 0},     {SQL_FETCH_NEXT, 0},      {SQL_FETCH_PRIOR, 0},
                 {SQL_FETCH_LAST, 0},     {SQL_FETCH_NEXT, 0},      {SQL_FETCH_PRIOR, 0},
                 {SQL_FETCH_FIRST, 0},    {SQL_FETCH_ABSOLUTE, 2},  {SQL_FETCH_ABSOLUTE, -1},
                 {SQL_FETCH_ABSOLUTE, 0}, {SQL_FETCH_ABSOLUTE, 99}, {SQL_FETCH_PRIOR, 0},
                 {SQL_FETCH_RELATIVE, 2}, {SQL_FETCH_RELATIVE, -1}, {SQL_FETCH_ABSOLUTE, 39},
                 {SQL_FETCH_NEXT, 0},     {SQL_FETCH_NEXT, 0},      {SQL_FETCH_BOOKMARK, 1}};
    compare("select id, name, amount from t order by id", [&](Trace &t, Connection &) {
        Bound b{};
        b.bind(t.st());
        SQLSetStmtOption(t.st(), SQL_ROWSET_SIZE, 3);
        for (const auto &m : moves) {
            SQLULEN rows = 99;
            SQLUSMALLINT status[3] = {9, 9, 9};
            SQLRETURN r = t.rc("extended fetch " + std::to_string(m.orientation) + " " +
                                   std::to_string(m.offset),
                               SQLExtendedFetch(t.st(), m.orientation, m.offset, &rows, status));
            t.note("rows " + std::to_string(rows) + " status " + std::to_string(status[0]) + " " +
                   std::to_string(status[1]) + " " + std::to_string(status[2]) +
                   (SQL_SUCCEEDED(r) ? b.shown(rows) : ""));
            t.get(1, SQL_C_SLONG);  // the row SQLGetData reads after a row set
        }
    });
}

TEST_P(ServedCursor, RowArraysWithStatusAndRowWiseBinding)
{
    compare("select id, name, memo from t where id between 3 and 12 order by id",
            [](Trace &t, Connection &) {
                struct Row {
                    SQLINTEGER id;
                    SQLLEN id_ind;
                    char name[6];
                    SQLLEN name_ind;
                } rows[4 + 1];
                std::memset(rows, 0, sizeof rows);
                SQLUSMALLINT status[4];
                SQLULEN fetched = 77, offset = 0;
                SQLHSTMT st = t.st();
                SQLSetStmtAttr(st, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(sizeof(Row)), 0);
                SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(4), 0);
                SQLSetStmtAttr(st, SQL_ATTR_ROW_STATUS_PTR, status, 0);
                SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
                SQLSetStmtAttr(st, SQL_ATTR_ROW_BIND_OFFSET_PTR, &offset, 0);
                SQLBindCol(st, 1, SQL_C_SLONG, &rows[0].id, 0, &rows[0].id_ind);
                SQLBindCol(st, 2, SQL_C_CHAR, rows[0].name, sizeof rows[0].name, &rows[0].name_ind);
                for (SQLSMALLINT orientation : {SQL_FETCH_NEXT, SQL_FETCH_NEXT, SQL_FETCH_NEXT,
                                                SQL_FETCH_NEXT, SQL_FETCH_FIRST}) {
                    offset = orientation == SQL_FETCH_FIRST ? sizeof(Row) : 0;
                    t.rc("fetch scroll " + std::to_string(orientation), SQLFetchScroll(st, orientation, 0));
                    std::ostringstream os;
                    os << "fetched " << fetched;
                    for (int i = 0; i < 5; i++)
                        os << " | " << (i < 4 ? status[i] : 0) << " " << rows[i].id << "/"
                           << rows[i].id_ind << " " << std::string(rows[i].name, strnlen(rows[i].name, 6))
                           << "/" << rows[i].name_ind;
                    t.note(os.str());
                }
                t.get(3, SQL_C_CHAR, 4);
                t.get(3, SQL_C_CHAR, 4);
            });
}

TEST_P(ServedCursor, ColumnDescriptions)
{
    compare("select t.*, id as 编号 from t", [](Trace &t, Connection &) {
        SQLSMALLINT cols = 0;
        t.rc("columns", SQLNumResultCols(t.st(), &cols));
        t.note("count " + std::to_string(cols));
        for (SQLUSMALLINT c = 1; c <= cols; c++) {
            SQLCHAR name[64];
            SQLSMALLINT len, type, digits, nullable;
            SQLULEN size;
            t.rc("describe", SQLDescribeCol(t.st(), c, name, sizeof name, &len, &type, &size, &digits, &nullable));
            std::ostringstream os;
            os << name << " " << len << " " << type << " " << size << " " << digits << " " << nullable;
            for (SQLUSMALLINT field : {SQL_DESC_DISPLAY_SIZE, SQL_DESC_LENGTH, SQL_DESC_OCTET_LENGTH,
                                       SQL_DESC_PRECISION, SQL_DESC_UNSIGNED, SQL_DESC_TYPE,
                                       SQL_DESC_CONCISE_TYPE, SQL_COLUMN_LENGTH}) {
                SQLLEN n = -99;
                SQLColAttribute(t.st(), c, field, nullptr, 0, nullptr, &n);
                os << " " << n;
            }
            for (SQLUSMALLINT field : {SQL_DESC_TABLE_NAME, SQL_DESC_TYPE_NAME, SQL_DESC_LABEL}) {
                SQLCHAR text[64] = "";
                SQLColAttribute(t.st(), c, field, text, sizeof text, nullptr, nullptr);
                os << " " << text;
            }
            t.note(os.str());
        }
        SQLLEN n = -5;
        t.rc("row count", SQLRowCount(t.st(), &n));
        t.note("rows " + std::to_string(n));
    });
}

// Values whose column has no declared type: the real driver names the type
// after the first row, so the stand-in leaves such a result to it.
TEST_P(ServedCursor, UndeclaredColumnsAreLeftToTheRealDriver)
{
    compare("select count(*), 1.5, 'x', x'01', null, id + 0 from t group by id % 3 order by 6",
            [](Trace &t, Connection &) { all_as_text(t, 6); }, false);
    compare("select 'x', name from t order by id", [](Trace &t, Connection &) { all_as_text(t, 2); });
}

TEST_P(ServedCursor, CloseHalfWayAndExecuteAgain)
{
    compare("select id from t order by id", [](Trace &t, Connection &) {
        t.rc("fetch", SQLFetch(t.st()));
        t.rc("fetch", SQLFetch(t.st()));
        t.get(1, SQL_C_SLONG);
        t.rc("close", SQLFreeStmt(t.st(), SQL_CLOSE));
        t.rc("execute", SQLExecDirect(t.st(), sql_text("select name from t where id > 37"), SQL_NTS));
        all_as_text(t, 1);
        t.rc("close cursor", SQLCloseCursor(t.st()));
        t.rc("prepare", SQLPrepare(t.st(), sql_text("select id from t where id < 3"), SQL_NTS));
        for (int run = 0; run < 2; run++) {
            t.rc("execute prepared", SQLExecute(t.st()));
            all_as_text(t, 1);
            t.rc("close", SQLFreeStmt(t.st(), SQL_CLOSE));
        }
    });
}

// Parameters as the program binds them, the keyword search's shape among
// them (one "%keyword%" for every text column, the counter's text included).
TEST_P(ServedCursor, BoundParameters)
{
    compare("select * from t where cast(id as text) like ? or name like ? or memo like ? or "
            "cast(num as text) like ? or 单位名称 like ? order by id",
            [](Trace &t, Connection &) { all_as_text(t, 10); }, true,
            {"%1%", "%1%", "%1%", "%1%", "%1%"});
    compare("select * from t where 单位名称 like ? or name like ? order by id",
            [](Trace &t, Connection &) { all_as_text(t, 10); }, true, {"%单位%", "%ROW3%"});
    compare("select id, name from t where id = ? or name = ? or num = ?",
            [](Trace &t, Connection &) { all_as_text(t, 2); }, true, {"5", "row7", "90"});
    compare("select id from t where name like ? order by id",
            [](Trace &t, Connection &) { all_as_text(t, 1); }, true, {std::nullopt});
    compare("select ?, name from t where id < 3 order by id",
            [](Trace &t, Connection &) { all_as_text(t, 2); }, true, {"单|'?"});
}

// A result keeps the values its statement ran with: the client may change
// its buffers, and going back reads the same rows; running again takes the
// new values.
TEST_P(ServedCursor, ParameterValuesOfTheRun)
{
    compare("select name from t where id = 1", [](Trace &t, Connection &) {
        char value[32] = "%row1%";
        SQLLEN ind = SQL_NTS;
        t.rc("close", SQLFreeStmt(t.st(), SQL_CLOSE));
        t.rc("bind", bind_text(t.st(), 1, value, &ind));
        t.rc("prepare", SQLPrepare(t.st(), sql_text("select id, name from t where name like ? order by id"), SQL_NTS));
        t.rc("execute", SQLExecute(t.st()));
        for (int i = 0; i < 3; i++) {
            t.rc("fetch", SQLFetch(t.st()));
            t.get(2, SQL_C_CHAR);
        }
        std::strcpy(value, "%row2%");
        t.rc("first", SQLFetchScroll(t.st(), SQL_FETCH_FIRST, 0));
        t.get(2, SQL_C_CHAR);
        t.rc("last", SQLFetchScroll(t.st(), SQL_FETCH_LAST, 0));
        t.get(2, SQL_C_CHAR);
        t.rc("close", SQLFreeStmt(t.st(), SQL_CLOSE));
        t.rc("execute again", SQLExecute(t.st()));
        all_as_text(t, 2);
        t.rc("reset", SQLFreeStmt(t.st(), SQL_RESET_PARAMS));
        t.rc("close", SQLFreeStmt(t.st(), SQL_CLOSE));
        t.rc("execute unbound", SQLExecute(t.st()));
    });
}

// The program keeps up to 30 results open; one more works too, each on
// its own rows, read in turns.
TEST_P(ServedCursor, ThirtyOneResultsOpenAtOnce)
{
    compare("select id from t where id = 1", [](Trace &t, Connection &c) {
        std::vector<std::unique_ptr<Statement>> open;
        for (int i = 0; i < 31; i++) {
            open.push_back(std::make_unique<Statement>(c));
            static_cursor(open.back()->get());
            std::string sql = "select id, name from t where id > " + std::to_string(i) + " order by id";
            t.rc("execute", SQLExecDirect(open.back()->get(), sql_text(sql), SQL_NTS));
        }
        for (int turn = 0; turn < 3; turn++)
            for (auto &st : open) {
                Trace each(st->get());
                each.rc("fetch", SQLFetch(st->get()));
                each.get(1, SQL_C_SLONG);
                each.get(2, SQL_C_CHAR);
                t.lines.insert(t.lines.end(), each.lines.begin(), each.lines.end());
            }
        open[5].reset();  // freed half way
        t.rc("fetch", SQLFetch(open[6]->get()), SQL_HANDLE_STMT, open[6]->get());
    });
}

// A static cursor shows the rows as they were when it opened, whatever the
// same connection writes meanwhile; scrolling back shows them too.
TEST_P(ServedCursor, WritesOnTheSameConnectionWhileReading)
{
    compare("select id, name from t order by id", [](Trace &t, Connection &c) {
        for (int i = 0; i < 3; i++) {
            t.rc("fetch", SQLFetch(t.st()));
            t.get(2, SQL_C_CHAR);
        }
        for (const char *sql : {"delete from t where id > 30", "update t set name = 'changed' where id = 5",
                                "insert into t (id, name) values (100, 'new')",
                                "create table other (x integer)", "drop table other"}) {
            Statement w(c);
            t.rc(sql, SQLExecDirect(w.get(), sql_text(sql), SQL_NTS), SQL_HANDLE_STMT, w.get());
        }
        while (SQL_SUCCEEDED(t.rc("fetch", SQLFetch(t.st()))))
            t.get(2, SQL_C_CHAR);
        t.rc("first", SQLFetchScroll(t.st(), SQL_FETCH_ABSOLUTE, 5));
        t.get(2, SQL_C_CHAR);
    });
}

// With autocommit off, a connection reads its own uncommitted rows, and
// after a rollback it no longer does.
TEST_P(ServedCursor, TransactionOfTheSameConnection)
{
    compare("select id from t where id = 40", [](Trace &t, Connection &c) {
        t.rc("fetch", SQLFetch(t.st()));
        t.get(1, SQL_C_SLONG);
        t.rc("autocommit off", SQLSetConnectAttr(c.get(), SQL_ATTR_AUTOCOMMIT,
                                                 reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
             SQL_HANDLE_DBC, c.get());
        {
            Statement w(c);
            t.rc("insert", SQLExecDirect(w.get(), sql_text("insert into t (id, name) values (200, 'mine')"), SQL_NTS));
        }
        for (SQLSMALLINT end : {SQL_COMMIT + 10, SQL_ROLLBACK}) {
            Statement r(c);
            static_cursor(r.get());
            Trace rt(r.get());
            rt.rc("read", SQLExecDirect(r.get(), sql_text("select id, name from t where id >= 40 order by id"), SQL_NTS));
            all_as_text(rt, 2);
            t.lines.insert(t.lines.end(), rt.lines.begin(), rt.lines.end());
            if (end == SQL_ROLLBACK)
                break;
            // A result still open while the transaction ends.
            Statement open(c);
            static_cursor(open.get());
            SQLExecDirect(open.get(), sql_text("select id from t order by id desc"), SQL_NTS);
            SQLFetch(open.get());
            t.rc("rollback", SQLEndTran(SQL_HANDLE_DBC, c.get(), SQL_ROLLBACK), SQL_HANDLE_DBC, c.get());
            // The rollback closes it (SQL_CB_CLOSE, as the conformance table
            // has it), where the real driver alone keeps it: only the
            // stand-in's side is read, and the fetch fails.
            char dbms[16] = "";
            SQLGetInfo(c.get(), SQL_DBMS_NAME, dbms, sizeof dbms, nullptr);
            if (std::string(dbms) == "ACCESS") {
                EXPECT_EQ(SQLFetch(open.get()), SQL_ERROR);
                EXPECT_EQ(first_state(SQL_HANDLE_STMT, open.get()), GetParam() == SQL_OV_ODBC3 ? "HY010" : "S1010");
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(OdbcVersions, ServedCursor, ::testing::Values(SQL_OV_ODBC3, SQL_OV_ODBC2),
                         [](const auto &info) { return info.param == SQL_OV_ODBC3 ? "Odbc3" : "Odbc2"; });

}  // namespace
