// The keyword search as the main window runs it, on an Access file (the
// stand-in) and on the server: every unit whose record number or fields
// hold the keyword as typed is listed, once, in the order of the record
// number, and no other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/keyword_search.h"
#include "store_fixture.h"
#include "text_parts.h"
#include "units/search_listing.h"

namespace {

using vo_test_files::Database;
using vo_test_files::repeat;

// 300 characters, GBK and ASCII.
const std::string kLong = repeat("长", 150) + repeat("k", 150);

class SearchListingTest : public vo_test_files::StoreTest, public testing::WithParamInterface<Database> {
protected:
    void SetUp() override { openDatabase(GetParam()); }
    // Adds a unit of plain fields but those given (field number, text); the
    // n-th unit added gets the record number n.
    void add(const std::vector<std::pair<int, std::string>>& fields) {
        records::UnitTexts u;
        u.fill("普通");
        for (const auto& [n, text] : fields) u[static_cast<std::size_t>(n - 1)] = text;
        ASSERT_EQ(db_.execute(records::insertStatement(u)), 1) << db_.lastFailure().message;
    }
    records::Search search(const std::string& keyword) {
        return records::searchStatements(keyword, records::likeDialectOf(db_.dbmsName()));
    }
    // The record numbers listed, in their order.
    std::vector<int> found(const std::string& keyword) {
        units::RecordRows rows;
        const units::ListingOutcome o = units::readSearch(db_, search(keyword), rows);
        EXPECT_FALSE(o.failed) << keyword << ": " << db_.lastFailure().message;
        EXPECT_EQ(o.rowsRead, rows.size());
        return recordNumbers(rows);
    }
};

}  // namespace

TEST_P(SearchListingTest, AKeywordIsFoundAsTyped) {
    // Units with each text, and units with what a wildcard would take for it.
    add({{3, "达标率50%"}, {50, "50%"}});     // 1: in both statements' fields
    add({{3, "达标率50"}, {17, "第13号"}});   // 2
    add({{45, "a_b"}});                       // 3
    add({{45, "axb"}});                       // 4
    add({{10, "[x]"}});                       // 5
    add({{60, "星*问?井#"}});                 // 6
    add({{60, "星x问y井z"}});                 // 7
    add({{20, "C:\\dir"}});                   // 8
    add({{13, "O'Brien 路"}});                // 9
    add({{30, "a|b"}, {71, "管道|分隔"}});    // 10
    add({{7, "乗用车"}});                     // 11: 乗's second byte is a backslash's
    add({{71, kLong + "尾"}});                // 12
    add({{71, kLong.substr(0, kLong.size() - 1)}});  // 13: all of kLong but its last character
    add({{71, "管道x分隔"}});                 // 14
    const struct {
        std::string keyword;
        std::vector<int> found;
    } cases[] = {
        {"50%", {1}},     {"50", {1, 2}},  {"%", {1}},      {"a_b", {3}},        {"_", {3}},
        {"axb", {4}},     {"[x]", {5}},    {"[", {5}},      {"]", {5}},          {"*", {6}},
        {"?", {6}},       {"#", {6}},      {"\\", {8}},     {"'", {9}},          {"o'brien", {9}},
        {"|", {10}},      {"管道|分隔", {10}}, {"乗", {11}}, {kLong, {12}},       {"13", {2, 13}},
        {"没有", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(found(c.keyword), c.found) << c.keyword.substr(0, 20);
}

// The window stays usable between rows, and may stop the reading; a search
// on a connection that is gone fails rather than finding nothing.
TEST_P(SearchListingTest, StopsWhenToldAndFailsWhenTheDatabaseDoes) {
    for (int i = 0; i < 5; ++i) add({{3, "单位" + std::to_string(i)}});
    units::RecordRows rows;
    int calls = 0;
    units::ListingOutcome o = units::readSearch(db_, search("单位"), rows, [&] { return ++calls < 2; });
    EXPECT_TRUE(o.stopped);
    EXPECT_EQ(o.rowsRead, 2);
    EXPECT_EQ(rows.size(), 2);
    db_.close();
    o = units::readSearch(db_, search("单位"), rows);
    EXPECT_TRUE(o.failed);
    EXPECT_EQ(o.failure.state, "08003") << "and says why";
}

INSTANTIATE_TEST_SUITE_P(Databases, SearchListingTest, testing::Values(Database::AccessFile, Database::Server),
                         vo_test_files::databaseName);
