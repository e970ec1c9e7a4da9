#include <gtest/gtest.h>

#include <algorithm>

#include "records/keyword_search.h"
#include "text_parts.h"

using namespace records;
using vo_test_files::count;
using vo_test_files::endsWith;
using vo_test_files::repeat;

namespace {

// The remark's term: its string constant.
std::string remarkConstant(const Search& s) {
    const std::string& last = s.statements.back().text;
    const auto at = last.find("备注 like '") + std::string("备注 like '").size();
    return last.substr(at, last.rfind("' order by") - at);
}

}  // namespace

TEST(KeywordSearch, EscapesWhatLikeWouldReadAsWildcards) {
    const struct {
        const char* keyword;
        const char* access;
        const char* postgres;
    } cases[] = {
        {"50%", "50[%]", "50\\%"},
        {"a_b", "a[_]b", "a\\_b"},
        {"[x]", "[[]x]", "[x]"},  // a "]" outside a list is itself
        {"*?#", "[*][?][#]", "*?#"},
        {"a\\b", "a\\b", "a\\\\b"},
        {"o'k|!-", "o'k|!-", "o'k|!-"},
        // GBK characters whose second byte is "[", "\", "]" or "_" stay whole.
        {"\x81\x5b\x81\x5c\x81\x5d\x81\x5f", "\x81\x5b\x81\x5c\x81\x5d\x81\x5f", "\x81\x5b\x81\x5c\x81\x5d\x81\x5f"},
        {"乗%", "乗[%]", "乗\\%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeLike(c.keyword, LikeDialect::Access), c.access) << c.keyword;
        EXPECT_EQ(escapeLike(c.keyword, LikeDialect::PostgreSQL), c.postgres) << c.keyword;
    }
    EXPECT_EQ(likeDialectOf("PostgreSQL"), LikeDialect::PostgreSQL);
    EXPECT_EQ(likeDialectOf("ACCESS"), LikeDialect::Access);
}

// Each statement within the Access driver's 40 clauses, in the order of the
// record number; the remark as a constant, the record number as text and
// only for a keyword that could be part of it.
TEST(KeywordSearch, StatementsWithinTheDriversLimits) {
    const struct {
        const char* keyword;
        std::size_t terms;
    } cases[] = {{"单位", 71}, {"12", 72}, {"-3", 72}, {"1a", 71}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        const Search s = searchStatements(c.keyword, LikeDialect::Access);
        EXPECT_TRUE(s.exact);
        ASSERT_EQ(s.statements.size(), 2u);
        std::size_t terms = 0, markers = 0;
        for (const Statement& st : s.statements) {
            const std::size_t likes = count(st.text, " like ");
            EXPECT_LE(likes, kMaxWhereClauses);
            EXPECT_EQ(count(st.text, " or ") + 1, likes);
            EXPECT_EQ(st.text.rfind("select * from 单位信息 where ", 0), 0u);
            EXPECT_TRUE(endsWith(st.text, " order by 编号"));
            EXPECT_EQ(count(st.text, "?"), st.params.size());
            terms += likes;
            markers += st.params.size();
            for (const Param& p : st.params) EXPECT_FALSE(p.longText);
        }
        EXPECT_EQ(terms, c.terms);
        EXPECT_EQ(markers, c.terms - 1) << "every term but the remark's has a marker";
        const bool number = c.terms == 72;
        EXPECT_EQ(s.statements[0].text.find("where {fn CONVERT(编号, SQL_VARCHAR)} like ? or ") != std::string::npos, number);
        EXPECT_EQ(s.statements[0].params[0].text, "%" + std::string(c.keyword) + "%");
        EXPECT_NE(s.statements[0].text.find(" or [法定代表人(负责人)] like ? or "), std::string::npos);
        EXPECT_NE(s.statements[1].text.find(" or 险种类型 like ? or 备注 like '%"), std::string::npos);
        EXPECT_EQ(remarkConstant(s), "%" + std::string(c.keyword) + "%");
    }
}

// Where the keyword cannot be written exactly, the patterns say less (they
// find more) and the search is marked for the check; nothing is ever sent
// that the driver refuses: no constant over 255 characters or holding "|",
// no short parameter over 255 characters.
TEST(KeywordSearch, PatternsTheDriverCannotTakeAreWidened) {
    const std::string k253(253, 'k'), k300(300, 'k');
    const struct {
        std::string keyword;
        bool exact;
        std::string param, constant;  // the text fields' pattern, the remark's
        std::size_t statements;
    } cases[] = {
        {"a|b", false, "%a|b%", "%a_b%", 2},
        {"\x81\x7c", false, "%\x81\x7c%", "%_%", 2},  // a GBK character ending in the byte of "|"
        {"it's", true, "%it's%", "%it''s%", 2},
        {k253, true, "%" + k253 + "%", "%" + k253 + "%", 2},
        {k253 + "%", false, "%" + k253 + "%", "%" + k253 + "%", 2},
        {std::string(200, '\''), false, "%" + std::string(200, '\'') + "%", "%" + std::string(252, '\'') + "%", 2},
        {std::string(84, '%'), true, "%" + repeat("[%]", 84) + "%", "%" + repeat("[%]", 84) + "%", 2},
        {std::string(85, '%'), false, "%" + repeat("[%]", 84) + "%", "%" + repeat("[%]", 84) + "%", 2},
        {k300, false, "", "%" + k253 + "%", 1},  // no text field holds 300 characters: the remark alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword.substr(0, 20));
        const Search s = searchStatements(c.keyword, LikeDialect::Access);
        EXPECT_EQ(s.exact, c.exact);
        ASSERT_EQ(s.statements.size(), c.statements);
        if (!c.param.empty()) {
            EXPECT_EQ(s.statements[0].params[0].text, c.param);
        }
        EXPECT_EQ(remarkConstant(s), c.constant);
        for (const Statement& st : s.statements) {
            for (const Param& p : st.params) EXPECT_LE(p.text.size(), kMaxPatternChars);
        }
    }
    // The same on the server, with its own escapes.
    EXPECT_EQ(remarkConstant(searchStatements("a\\b'%", LikeDialect::PostgreSQL)), "%a\\\\b''\\%%");
}

TEST(KeywordSearch, AUnitHoldsTheKeywordAsTheDatabasesCompare) {
    UnitTexts u{};
    u[2] = "Beijing 北京乗用车";
    u[70] = std::string(300, 'r') + "尾|巴";
    const struct {
        const char* keyword;
        bool held;
    } cases[] = {
        {"beiJING", true},  {"北京", true},     {"乗", true},  {"尾|巴", true}, {"57", true},  // the record number
        {"\x5c", false},    // the second byte of 乗 is no backslash
        {"京乗用", true},   {"Ｂ", false},      {"r尾", true}, {"75", false}, {"", true},
    };
    for (const auto& c : cases) EXPECT_EQ(unitContains(c.keyword, 1570, u), c.held) << c.keyword;
}
