// The connection keyword through which the Windows-side setup library makes
// a database under Wine: the file is created, then opened; an existing file
// is refused and left as it was.
#include <gtest/gtest.h>

#include "odbc_test_support.h"

using namespace vo_test;

namespace {

std::string create_text(const fs::path &file, const std::string &keyword = "")
{
    return std::string("Driver={") + VO_DRIVER_NAME + "};StandinCreateDB={" + keyword + "\"" +
           file.string() + "\" General}";
}

TEST(CreateOnConnect, MakesTheFileOpensItAndNeverOverwrites)
{
    TempDir tmp;
    Environment env;
    const fs::path file = tmp / "my data" / "Database1.mdb";
    fs::create_directories(file.parent_path());
    {
        Connection conn(env);
        ASSERT_TRUE(SQL_SUCCEEDED(conn.driver_connect(create_text(file)))) << conn.diag();
        conn.exec("create table kept (x integer)");
    }
    Connection again(env);
    EXPECT_FALSE(SQL_SUCCEEDED(again.driver_connect(create_text(file))));
    EXPECT_NE(again.diag().find("already exists"), std::string::npos) << again.diag();
    EXPECT_TRUE(sqlite_value(file, "select name from sqlite_master where name = 'kept'"));
}

// The value names the file alone (CREATE_DB's), or says which keyword it is
// of: CREATE_DB's file has the older format, CREATE_DBV4's is Jet 4.0.
TEST(CreateOnConnect, TheKeywordSaysTheFormat)
{
    TempDir tmp;
    Environment env;
    const struct {
        const char *keyword;
        const char *version;
    } cases[] = {{"", "3"}, {"CREATE_DB=", "3"}, {"CREATE_DBV4=", "0"}};
    int i = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keyword);
        const fs::path file = tmp / (std::to_string(i++) + ".mdb");
        Connection conn(env);
        ASSERT_TRUE(SQL_SUCCEEDED(conn.driver_connect(create_text(file, c.keyword)))) << conn.diag();
        EXPECT_EQ(sqlite_value(file, "pragma user_version"), std::optional<std::string>(c.version));
    }
}

}  // namespace
