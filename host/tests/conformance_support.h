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
#ifndef ACCESS_STANDIN_TESTS_CONFORMANCE_SUPPORT_H
#define ACCESS_STANDIN_TESTS_CONFORMANCE_SUPPORT_H

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "odbc_test_support.h"
#include "records/sql_text.h"

// The rows are split by subject over conformance_*_test.cpp, each file with
// a table of its own, all run by the one test in conformance_support.cpp.
namespace vo_test {

struct Outcome {
    SQLRETURN rc;
    std::string state;  // of the first diagnostic record
    std::string diag;   // all records
};

class Conformance;

struct Behaviour {
    const char *what;
    const char *source;
    void (*check)(Conformance &);
};

inline void PrintTo(const Behaviour &b, std::ostream *os)
{
    *os << b.what;
}

class Conformance : public ::testing::TestWithParam<Behaviour> {
protected:
    void SetUp() override
    {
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
        Statement st(c);
        std::vector<std::string> values;
        std::vector<SQLLEN> inds(params.size());
        values.reserve(params.size());
        for (size_t i = 0; i < params.size(); i++) {
            values.push_back(params[i].value_or(""));
            inds[i] = params[i] ? static_cast<SQLLEN>(values[i].size()) : SQL_NULL_DATA;
            size_t chars = gbk_chars(values[i]);
            SQLBindParameter(st.get(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                             SQL_C_CHAR, chars > 255 ? SQL_LONGVARCHAR : SQL_VARCHAR,
                             chars > 255 ? chars : 255, 0, values[i].data(), 0, &inds[i]);
        }
        SQLRETURN rc = SQLExecDirect(st.get(), sql_text(sql), SQL_NTS);
        return {rc, first_state(SQL_HANDLE_STMT, st.get()), st.diag()};
    }

    // Whether SUBJECT LIKE PATTERN, both as parameters: "1", "0", or the
    // failure's SQLSTATE.
    std::string like(const std::string &subject, const std::string &pattern)
    {
        Statement st(odbc3);
        SQLLEN ind[2] = {static_cast<SQLLEN>(subject.size()), static_cast<SQLLEN>(pattern.size())};
        const std::string *values[2] = {&subject, &pattern};
        for (SQLUSMALLINT i = 0; i < 2; i++) {
            bool long_text = gbk_chars(*values[i]) > 255;
            SQLBindParameter(st.get(), i + 1, SQL_PARAM_INPUT, SQL_C_CHAR,
                             long_text ? SQL_LONGVARCHAR : SQL_VARCHAR,
                             long_text ? values[i]->size() : 255, 0,
                             const_cast<char *>(values[i]->data()), 0, &ind[i]);
        }
        char result[8] = "";
        SQLLEN len = 0;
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
        SQLSMALLINT len = -1;
        if (!SQL_SUCCEEDED(SQLGetInfo(c.get(), type, text, sizeof text, &len)))
            return "(error " + first_state(SQL_HANDLE_DBC, c.get()) + ")";
        return std::string(text, len >= 0 ? static_cast<size_t>(len) : 0);
    }

    // The unit table as the program creates it: its definition with the
    // square brackets turned into the driver's quote character.
    void create_unit_table(Connection &c, char quote = '`')
    {
        const std::string ddl = records::replaceBrackets(records::tableDefinition(), quote);
        Outcome o = run(c, ddl);
        ASSERT_TRUE(SQL_SUCCEEDED(o.rc)) << o.diag;
    }

    TempDir tmp;
    fs::path file = tmp / "Database1.mdb";
    Environment env3{SQL_OV_ODBC3}, env2{SQL_OV_ODBC2};
    Connection odbc3{env3}, odbc2{env2};
};

// SQLSTATE by the client's ODBC version.
inline std::string state_for(Conformance &t, Connection *c, const char *odbc3, const char *odbc2)
{
    return c == &t.odbc3 ? odbc3 : odbc2;
}

inline std::string repeat(const std::string &s, size_t n)
{
    std::string out;
    for (size_t i = 0; i < n; i++)
        out += s;
    return out;
}

// SQLGetInfo's answer of the kind T.
template <typename T>
T info_number(Connection &c, SQLUSMALLINT type)
{
    T value = 0;
    EXPECT_EQ(SQLGetInfo(c.get(), type, &value, sizeof value, nullptr), SQL_SUCCESS) << type;
    return value;
}

inline long count_rows(Statement &st)
{
    long n = 0;
    while (SQL_SUCCEEDED(SQLFetch(st.get())))
        n++;
    return n;
}

// A row's test name: its description's letters and digits.
std::string test_name(const char *what);

}  // namespace vo_test

#endif
