// Column types and sizes, data definition, a record's size, and a value's length
// against its column and its parameter, as the Access driver documents them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "conformance_support.h"
#include "odbc_test_support.h"
#include "records/schema.h"
#include "records/sql_text.h"

using namespace vo_test;

namespace {

// Ten TEXT(255) columns could hold 2,550 characters, so any refusal at 2,001 comes from the record
// limit and not from a column. Each insert also carries 5,000 characters in the long text, which
// must not count toward that limit.
void record_size_limit(Conformance &t)
{
    // Ten text columns of 255 characters and a long text: 2,000 characters
    // fit outside the long text, one more does not, whatever the long text holds.
    std::string columns = "id COUNTER PRIMARY KEY, m MEMO";
    for (int i = 0; i < 10; i++)
        columns += ", c" + std::to_string(i) + " TEXT(255)";
    ASSERT_EQ(t.run(t.odbc3, "create table t (" + columns + ")").rc, SQL_SUCCESS);
    // Fills c0, c1, … in chunks of at most 255 characters. For example, 2000 becomes seven full
    // columns (1,785 characters) plus 215 in c7, and 2001 puts 216 in c7. Only counts up to 2,550
    // fit the ten columns, and the callers stay well under that.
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
    // Both 2,000-character rows are accepted, whether each character is a GBK one or a single
    // letter.
    EXPECT_EQ(insert(2000, "单").rc, SQL_SUCCESS);
    EXPECT_EQ(insert(2000, "a").rc, SQL_SUCCESS);
    // The ODBC 3 connection goes over the limit by inserting 2,001 characters. The ODBC 2
    // connection goes over it by copying c0 into the empty c9 of row 1, which adds 255 to its
    // 2,000. The expected SQLSTATE is given in both its ODBC 3 and ODBC 2 form.
    for (Connection *c : {&t.odbc3, &t.odbc2}) {
        Outcome over = c == &t.odbc3 ? insert(2001, "单") : t.run(*c, "update t set c9 = c0 where id = 1");
        EXPECT_EQ(over.rc, SQL_ERROR);
        EXPECT_EQ(over.state, state_for(t, c, "HY000", "S1000"));
        EXPECT_NE(over.diag.find("Record is too large."), std::string::npos) << over.diag;
    }
    // Only the two 2,000-character inserts stored a row; both attempts to go over the limit left
    // the table unchanged.
    EXPECT_EQ(t.odbc3.query("select count(*) from t"), (std::vector<Row>{{"2"}}));
    // The driver reports these values no matter what table exists.
    EXPECT_EQ(info_number<SQLUINTEGER>(t.odbc3, SQL_MAX_ROW_SIZE), 2096u);
    EXPECT_EQ(t.info(t.odbc3, SQL_MAX_ROW_SIZE_INCLUDES_LONG), "N");
    // The program's unit table: its 70 text fields together, the remark aside.
    t.create_unit_table(t.odbc3);
    // Builds a column list from fields 1 to 8 of the program's records, using each field's search
    // name.
    std::string fields;
    for (int n = 1; n <= 8; n++)
        fields += (n > 1 ? "," : "") + records::searchName(records::field(n));
    // Eight values of 250 characters make exactly 2,000. Lengthening the last value to 251 makes
    // 2,001, which must be refused.
    std::vector<std::optional<std::string>> values(8, repeat("单", 250));
    EXPECT_EQ(t.run(t.odbc3, "insert into 单位信息 (" + fields + ") values (?,?,?,?,?,?,?,?)", values).rc, SQL_SUCCESS);
    values[7] = repeat("单", 251);
    EXPECT_NE(t.run(t.odbc3, "insert into 单位信息 (" + fields + ") values (?,?,?,?,?,?,?,?)", values)
                  .diag.find("Record is too large."),
              std::string::npos);
}

// The type and size SQLDescribeCol and SQLColumns give for each column.
struct Described {
    // The SQL type code, such as SQL_VARCHAR or SQL_LONGVARCHAR.
    SQLSMALLINT type;
    // The column size, which for text columns is measured in characters.
    SQLULEN size;
    // Both the type and the size must match, so that EXPECT_EQ on vectors compares each column
    // completely.
    bool operator==(const Described &o) const { return type == o.type && size == o.size; }
};

// Lets gtest print a mismatched column readably.
std::ostream &operator<<(std::ostream &os, const Described &d)
{
    return os << "type " << d.type << " size " << d.size;
}

// Runs "select * from" the table and asks SQLDescribeCol for each result column in order, keeping
// only its type and size. A table with no columns yields an empty vector.
std::vector<Described> described(Connection &c, const std::string &table)
{
    std::vector<Described> cols;
    Statement st(c);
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

// Reads the catalog through SQLColumns, which returns one row per column. The ODBC result set puts
// DATA_TYPE in its column 5 and COLUMN_SIZE in its column 7.
std::vector<Described> catalogued(Connection &c, const std::string &table)
{
    std::vector<Described> cols;
    Statement st(c);
    EXPECT_EQ(SQLColumns(st.get(), nullptr, 0, nullptr, 0, sql_text(table), SQL_NTS, nullptr, 0), SQL_SUCCESS);
    while (SQL_SUCCEEDED(SQLFetch(st.get()))) {
        SQLSMALLINT type = 0;
        SQLINTEGER size = 0;
        SQLLEN ind;
        SQLGetData(st.get(), 5, SQL_C_SSHORT, &type, 0, &ind);
        SQLGetData(st.get(), 7, SQL_C_SLONG, &size, 0, &ind);
        cols.push_back({type, static_cast<SQLULEN>(size)});
    }
    return cols;
}

// Checks each declared type against what the driver reports. A bare TEXT and TEXT(0) both become
// 255, VARCHAR(20) keeps 20, and MEMO and LONGTEXT both report as long text.
void access_types(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (id COUNTER PRIMARY KEY, a TEXT(10), b TEXT, "
                             "c TEXT(0), d VARCHAR(20), e MEMO, f LONGTEXT)").rc,
              SQL_SUCCESS);
    const std::vector<Described> want = {
        {SQL_INTEGER, 10}, {SQL_VARCHAR, 10}, {SQL_VARCHAR, 255}, {SQL_VARCHAR, 255},
        {SQL_VARCHAR, 20}, {SQL_LONGVARCHAR, 1073741823}, {SQL_LONGVARCHAR, 1073741823}};
    EXPECT_EQ(described(t.odbc3, "t"), want);
    // The catalog must list the same columns as the result set, in the same count and order.
    std::vector<Described> listed = catalogued(t.odbc3, "t");
    ASSERT_EQ(listed.size(), want.size());
    // Starting at 1 skips the counter entry entirely, so neither its size nor its type is compared
    // against the catalog.
    for (size_t i = 1; i < want.size(); i++)  // the counter's size aside
        EXPECT_EQ(listed[i], want[i]) << "column " << i + 1;
    // The counter numbers the rows, and never again a number it gave.
    for (int i = 0; i < 3; i++)
        t.odbc3.exec("insert into t (a) values ('x')");
    // Deletes the newest row, number 3, so the next insert shows whether that number is reused.
    t.odbc3.exec("delete from t where id = 3");
    t.odbc3.exec("insert into t (a) values ('y')");
    // Row 3 stays gone and the new row takes 4, not 3.
    EXPECT_EQ(t.odbc3.query("select id, a from t order by id"),
              (std::vector<Row>{{"1", "x"}, {"2", "x"}, {"4", "y"}}));
}

// Builds the unit table twice, each time in a fresh database file. One pass uses create_unit_table
// and the other runs records::tableDefinition() directly, and both must describe alike.
void unit_table(Conformance &t)
{
    for (char quote : {'`', '['}) {
        SCOPED_TRACE(quote == '`' ? "back quotes" : "brackets");
        TempDir dir;
        fs::path file = dir / "Database1.mdb";
        make_database(file);
        Connection c(t.env3);
        ASSERT_TRUE(SQL_SUCCEEDED(c.driver_connect(access_connection_text(file.string()))));
        if (quote == '`') {
            t.create_unit_table(c);
        } else {
            Outcome o = t.run(c, records::tableDefinition());
            ASSERT_EQ(o.rc, SQL_SUCCESS) << o.diag;
        }
        // Expects an id counter first, then each entry of records::kFields in its order. A field
        // with a nonzero maxChars should be a text column of exactly that size, and a field with
        // zero maxChars should be a long text.
        std::vector<Described> want = {{SQL_INTEGER, 10}};
        for (const records::Field &f : records::kFields)
            want.push_back(f.maxChars ? Described{SQL_VARCHAR, static_cast<SQLULEN>(f.maxChars)}
                                      : Described{SQL_LONGVARCHAR, 1073741823});
        EXPECT_EQ(described(c, records::kTable), want);
    }
}

void table_limits(Conformance &t)
{
    // The error message must mention 255, the largest text size allowed.
    Outcome wide = t.run(t.odbc3, "create table t (x TEXT(256))");
    EXPECT_EQ(wide.rc, SQL_ERROR);
    EXPECT_NE(wide.diag.find("255"), std::string::npos) << wide.diag;
    std::string columns;
    for (int i = 0; i < 256; i++)
        columns += (i ? ", c" : "c") + std::to_string(i) + " TEXT(1)";
    // 256 columns of TEXT(1) exceed the limit on column count, not on record size, since 256
    // characters are far below 2,000.
    EXPECT_EQ(t.run(t.odbc3, "create table u (" + columns + ")").rc, SQL_ERROR);
    // Cuts the list at its last comma, which drops ", c255 TEXT(1)" and leaves 255 columns under
    // the same name u. The failed create left no table behind.
    columns.erase(columns.rfind(','));
    EXPECT_EQ(t.run(t.odbc3, "create table u (" + columns + ")").rc, SQL_SUCCESS);
}

// The column name holds a space and GBK characters, so the test can check that the error message
// names the column as it was written.
void text_length_enforced(Conformance &t)
{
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
    // Each case runs on its own. An accepted case stores a row and a refused one must leave
    // nothing behind.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = t.run(t.odbc3, c.sql, c.params);
        // "ab单cd" is accepted although it takes more than five bytes, so length is counted in
        // characters.
        EXPECT_EQ(SQL_SUCCEEDED(o.rc), c.accepted) << o.diag;
        if (!c.accepted) {
            EXPECT_EQ(o.rc, SQL_ERROR);
            EXPECT_EQ(o.state, "22001");
            EXPECT_NE(o.diag.find("名 称"), std::string::npos) << o.diag;  // names the column
        }
    }
    // Four inserts were accepted: five characters, "ab单cd", NULL and the one with a long text, so
    // four rows exist. Only the last of them filled m, so count(m) is 1.
    EXPECT_EQ(t.odbc3.query("select count(*), count(m) from t"), (std::vector<Row>{{"4", "1"}}));
    // A failure of another kind right after one is not taken for one.
    EXPECT_EQ(t.run(t.odbc3, "update t set `名 称` = 'abcdef'").state, "22001");
    // The statement has a marker but no value bound to it. It must fail with its own SQLSTATE, not
    // a 22001 carried over from the failure just before.
    Outcome other = t.run(t.odbc3, "insert into t (`名 称`) values (?)");  // nothing bound
    EXPECT_EQ(other.rc, SQL_ERROR);
    EXPECT_NE(other.state, "22001") << other.diag;
    // The program's own table: 255 characters fit a field, 256 do not.
    t.create_unit_table(t.odbc3);
    // Field 3 of the unit table is used; a value of 255 characters must be stored.
    const std::string name = records::searchName(records::field(3));
    EXPECT_EQ(t.run(t.odbc3, "insert into 单位信息 (" + name + ") values (?)", {repeat("单", 255)}).rc, SQL_SUCCESS);
    Outcome o = t.run(t.odbc3, "insert into 单位信息 (" + name + ") values (?)", {repeat("单", 256)});
    EXPECT_EQ(o.state, "22001");
    // The diagnostic must name the field by its own name, not by its search name.
    EXPECT_NE(o.diag.find(records::field(3).name), std::string::npos) << o.diag;
}

// On each connection, a character parameter bound with a column size of 0, 256 or 5000 is refused
// at bind time, as SQL_VARCHAR or SQL_CHAR. Only SQL_LONGVARCHAR accepts 5000.
void parameter_sizes(Conformance &t)
{
    ASSERT_EQ(t.run(t.odbc3, "create table t (x TEXT(10))").rc, SQL_SUCCESS);
    for (Connection *c : {&t.odbc3, &t.odbc2}) {
        SCOPED_TRACE(c == &t.odbc3 ? "ODBC 3" : "ODBC 2");
        char value[8] = "abc";
        SQLLEN ind = SQL_NTS;
        for (SQLSMALLINT type : {SQL_VARCHAR, SQL_CHAR})
            for (SQLULEN size : {SQLULEN(0), SQLULEN(256), SQLULEN(5000)}) {
                SCOPED_TRACE(std::to_string(type) + " of " + std::to_string(size));
                // A new statement for each bind, so that first_state reads only that bind's
                // diagnostic.
                Statement st(*c);
                EXPECT_EQ(SQLBindParameter(st.get(), 1, SQL_PARAM_INPUT, SQL_C_CHAR, type, size, 0, value, 0, &ind), SQL_ERROR);
                EXPECT_EQ(first_state(SQL_HANDLE_STMT, st.get()), state_for(t, c, "HY104", "S1104"));
            }
        Statement st(*c);
        EXPECT_EQ(SQLBindParameter(st.get(), 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_LONGVARCHAR, 5000, 0, value, 0, &ind), SQL_SUCCESS);
    }
    // A value longer than the column size it was bound with.
    Statement st(t.odbc3);
    char value[16] = "abcdef";
    SQLLEN ind = SQL_NTS;
    // Binds a column size of 5 against a six-letter value, so the refusal comes at execute rather
    // than at bind.
    ASSERT_EQ(SQLBindParameter(st.get(), 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 5, 0, value, 0, &ind), SQL_SUCCESS);
    EXPECT_EQ(SQLExecDirect(st.get(), sql_text("select x from t where x = ?"), SQL_NTS), SQL_ERROR);
    EXPECT_EQ(first_state(SQL_HANDLE_STMT, st.get()), "22001");
    // The buffer is bound by address and its length indicator is SQL_NTS, so the next execute
    // sends the new value. Five GBK characters and their terminator fit the 16-byte buffer, and
    // the table is empty, so the select succeeds with no rows.
    std::strcpy(value, "单单单单单");  // five characters
    EXPECT_EQ(SQLExecDirect(st.get(), sql_text("select x from t where x = ?"), SQL_NTS), SQL_SUCCESS);
}

// Each entry names a behaviour, the documentation it is read from, and the function that checks
// it. The suite runs once for each entry.
const Behaviour behaviours[] = {
    {"a record over 2,000 characters outside its long texts is refused: \"Record is too large.\"",
     "Specifications for an Access database (Microsoft KB 302524): \"Number of characters in a "
     "record: 2,000 (excluding Memo and OLE Object fields)\"; SQLGetInfo Returned Values for "
     "Access: SQL_MAX_ROW_SIZE 2096, SQL_MAX_ROW_SIZE_INCLUDES_LONG \"N\"; silent on the "
     "SQLSTATE: HY000. Counted in characters, a GBK character as one (open: whether the driver "
     "counts a GBK value in bytes)",
     record_size_limit},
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
};

// Each test is named from its behaviour text through test_name.
INSTANTIATE_TEST_SUITE_P(AccessDriverTypes, Conformance, ::testing::ValuesIn(behaviours),
                         [](const auto &info) { return test_name(info.param.what); });

}  // namespace
