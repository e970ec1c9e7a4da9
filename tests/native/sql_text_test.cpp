#include <gtest/gtest.h>

#include "records/sql_text.h"
#include "text_parts.h"

using namespace records;
using vo_test_files::endsWith;

struct BracketCase {
    const char* in;
    const char* out;
};

TEST(ReplaceBrackets, Table) {
    const BracketCase cases[] = {
        {"select [a] from t", "select \"a\" from t"},
        {"update t set [法定代表人(负责人)]='x'", "update t set \"法定代表人(负责人)\"='x'"},
        {"x like '%[a]%' or [b] like '%]%'", "x like '%[a]%' or \"b\" like '%]%'"},  // literals keep brackets
        {"a='it''s [x]' and [y]=1", "a='it''s [x]' and \"y\"=1"},                   // '' stays inside
        {"values ('','[k]')", "values ('','[k]')"},                                   // empty literal, then a literal
        {"[[a]] [b]", "[a] \"b\""},
        {"''[a]", "''\"a\""},                                                       // '' outside does not open a literal
        {"'unclosed [a]", "'unclosed [a]"},
        // GBK characters whose second byte is '[' '\' ']' are one unit each.
        {"\x81\x5b[a]", "\x81\x5b\"a\""},
        {"\x87\x5b]", "\x87\x5b\""},
        {"'\x81\x5d' [b]", "'\x81\x5d' \"b\""},
        {"\x81\x5c'[x]'", "\x81\x5c'[x]'"},
        {"\x81", "\x81"},  // a lead byte at the very end
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(replaceBrackets(c.in, '"'), c.out) << c.in;
    EXPECT_EQ(replaceBrackets("[a]", ' '), " a ");
}

TEST(ConnectionText, WindowsPathNamesItsDirectory) {
    EXPECT_EQ(connectionText("D:\\app\\Database1.mdb"),
              "ODBC;DBQ=D:\\app\\Database1.mdb;DefaultDir=D:\\app;Driver={Microsoft Access Driver (*.mdb)};FIL=MS "
              "Access;");
    EXPECT_EQ(connectionText("/srv/data/Database1.mdb"),
              "ODBC;DBQ=/srv/data/Database1.mdb;Driver={Microsoft Access Driver (*.mdb)};FIL=MS Access;");
}

TEST(Statements, DeleteAndUnitsByNumber) {
    EXPECT_EQ(deleteStatement(57), "delete from 单位信息 where 编号=57");
    EXPECT_EQ(deleteStatement(-3), "delete from 单位信息 where 编号=-3");
    EXPECT_EQ(unitStatement(57), "select * from 单位信息 where 编号=57");
    EXPECT_EQ(unitsStatement({57, -3, 8}), "select * from 单位信息 where 编号 in (57,-3,8)");
}

TEST(Statements, TableDefinitionInTheAccessDialect) {
    const std::string ddl = tableDefinition();
    EXPECT_EQ(ddl.rfind("create table 单位信息 (编号 COUNTER PRIMARY KEY,[社会保险登记证编码] TEXT(255),[组织机构代码] TEXT(255),", 0), 0u);
    EXPECT_NE(ddl.find(",[法定代表人(负责人)] TEXT(255),"), std::string::npos);
    EXPECT_NE(ddl.find(",[外籍职工人数] TEXT(255),"), std::string::npos);
    EXPECT_TRUE(endsWith(ddl, ",[险种类型] TEXT(255),[备注] MEMO)"));
    std::size_t texts = 0;
    for (auto p = ddl.find(" TEXT(255)"); p != std::string::npos; p = ddl.find(" TEXT(255)", p + 1)) ++texts;
    EXPECT_EQ(texts, 70u);
}

TEST(ConnectionText, TheDriverGetsKeywordPairsOnly) {
    EXPECT_EQ(driverConnectText(connectionText("D:\\app\\Database1.mdb")),
              "DBQ=D:\\app\\Database1.mdb;DefaultDir=D:\\app;Driver={Microsoft Access Driver (*.mdb)};FIL=MS Access;");
    EXPECT_EQ(driverConnectText("odbc;DSN=x;"), "DSN=x;");
    EXPECT_EQ(driverConnectText("Driver={PostgreSQL ANSI};Server=h;"), "Driver={PostgreSQL ANSI};Server=h;");
}

TEST(ConnectionText, DirectoryEndsAtARealBackslash) {
    // 乗 is 81 5C: its second byte is no separator.
    EXPECT_EQ(connectionText("D:\\\x81\x5c\\Database1.mdb"),
              "ODBC;DBQ=D:\\\x81\x5c\\Database1.mdb;DefaultDir=D:\\\x81\x5c;Driver={Microsoft Access Driver (*.mdb)};"
              "FIL=MS Access;");
    EXPECT_EQ(connectionText("\x81\x5c.mdb"), "ODBC;DBQ=\x81\x5c.mdb;Driver={Microsoft Access Driver (*.mdb)};FIL=MS Access;");
}

TEST(ConnectionText, TheSettingsChooseTheDatabase) {
    const std::string file = "ODBC;DBQ=D:\\app\\Database1.mdb;DefaultDir=D:\\app;Driver={Microsoft Access Driver (*.mdb)};"
                             "FIL=MS Access;";
    const std::string server = "Driver={PostgreSQL ANSI};Server=10.0.0.5;Database=vo;Uid=vo;";
    const struct {
        std::string configured, chosen;
    } cases[] = {
        {"", file}, {" \t", file}, {server, server}, {"DSN=科室", "DSN=科室"},
    };
    for (const auto& c : cases) EXPECT_EQ(chosenConnection(c.configured, "D:\\app\\Database1.mdb"), c.chosen) << c.configured;
}

TEST(Statements, TheNewRecordNumberIsAskedAsTheDatabaseAnswers) {
    EXPECT_EQ(lastRecordNumberStatement("PostgreSQL"), "select lastval()");
    EXPECT_EQ(lastRecordNumberStatement("ACCESS"), "select @@IDENTITY");
    EXPECT_EQ(lastRecordNumberStatement(""), "select @@IDENTITY");
}
