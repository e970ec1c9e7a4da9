// LIKE on GBK text, through the driver manager and the stand-in.
//
// String literals are GBK in the binary (-fexec-charset=GBK); "\x.." escapes
// are raw bytes, used where a case needs bytes that are not whole characters.
#include <gtest/gtest.h>

#include <memory>

#include "odbc_test_support.h"

using namespace vo_test;

namespace {

class GbkLike : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new TempDir;
        make_database(*dir_ / "Database1.mdb");
        env_ = new Environment;
        conn_ = new Connection(*env_);
        std::string file = (*dir_ / "Database1.mdb").string();
        SQLRETURN ret = conn_->driver_connect(access_connection_text(file));
        ASSERT_TRUE(SQL_SUCCEEDED(ret)) << conn_->diag();
    }
    static void TearDownTestSuite()
    {
        delete conn_;
        delete env_;
        delete dir_;
    }
    static std::optional<std::string> like(const std::optional<std::string> &subject,
                                           const std::optional<std::string> &pattern)
    {
        auto rows = conn_->query("SELECT ? LIKE ?", {subject, pattern});
        return rows.size() == 1 ? rows[0].at(0) : std::optional<std::string>("no row");
    }

    static TempDir *dir_;
    static Environment *env_;
    static Connection *conn_;
};

TempDir *GbkLike::dir_;
Environment *GbkLike::env_;
Connection *GbkLike::conn_;

struct LikeCase {
    const char *what;
    std::optional<std::string> subject, pattern;
    bool matches;
};

// 丄 is 81 41 and 乤 is 81 61: the same but for the case of an ASCII letter
// in the second byte.  乢 is 81 5F, whose second byte is '_'; 乗 is 81 5C,
// whose second byte is '\'.  的单 is B5 C4 B5 A5, 单位 is B5 A5 CE BB.
const LikeCase like_cases[] = {
    {"whole character inside", "的单位", "%单%", true},
    {"whole word", "单位信息", "单位信息", true},
    {"prefix", "单位信息", "单位%", true},
    {"suffix", "单位信息", "%信息", true},
    {"other character", "单位信息", "%名%", false},
    {"bytes straddling two characters", "的单", "%\xC4\xB5%", false},
    {"straddling at the start", "单位", "\xA5\xCE%", false},
    {"straddling in the middle", "单位", "%\xA5\xCE%", false},
    {"straddling at the end", "的单", "%\xC4\xB5\xA5", false},
    {"ASCII letters ignore case", "Beijing 北京", "beiJING%", true},
    {"ASCII case between GBK", "单位ABC信息", "%abc%", true},
    {"GBK second byte is not case-folded", "丄", "乤", false},
    {"GBK second byte not folded inside", "x丄y", "%乤%", false},
    {"_ is one two-byte character", "单位", "单_", true},
    {"_ _ are two GBK characters", "单位", "__", true},
    {"_ is not one byte", "单位", "___", false},
    {"_ around a GBK character", "a单b", "_单_", true},
    {"second byte 0x5F is not _", "丄", "乢", false},
    {"lone lead byte at the end is a character", "a\xB5", "a_", true},
    {"lone lead byte matches itself", "a\xB5", "a\xB5", true},
    {"lone lead byte is not a whole character", "a\xB5", "a\xB5\xA5", false},
    {"empty pattern, empty subject", "", "", true},
    {"empty pattern, some subject", "单", "", false},
    {"% matches nothing", "", "%", true},
    {"%% and % mixed", "单位信息", "%%位%%息%", true},
    {"% then _", "单位信息", "%_信息", true},
    {"%_% needs a character", "", "%_%", false},
    {"% backtracks", "单单位单位信", "%单位信", true},
    {"% keeps order", "单位信息", "%信%单%", false},
    {"[%] is a literal %", "100%", "100[%]", true},
    {"[%] matches nothing else", "1000", "100[%]", false},
    {"[_] is a literal _", "a_b", "a[_]b", true},
    {"GBK characters in a list", "单", "[的单位]", true},
    {"a GBK range", "单", "[丂-齄]", true},
    {"ASCII outside a GBK range", "a", "[丂-齄]", false},
    {"a list takes one GBK character whole", "\xB5\xC4", "[\xB5\xC4]", true},
    {"second byte 0x5C is an ordinary byte", "乗x", "乗%", true},
    // '%' text '%', as the keyword search sends it for every column.
    {"search: text at the very end", "单位信息", "%信息%", true},
    {"search: text at the very start", "单位信息", "%单位%", true},
    {"search: ASCII letters ignore case", "unit00123@example.com", "%UNIT001%", true},
    {"search: the text must fit before the end", "单位信", "%信息%", false},
    {"search: a lead byte before the last % pairs with it", "a\xB5%", "%\xB5%", true},
    {"search: a literal % in the keyword", "100%", "%0[%]%", true},
};

TEST_F(GbkLike, MatchesByCharacter)
{
    for (const LikeCase &c : like_cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(like(c.subject, c.pattern), std::optional<std::string>(c.matches ? "1" : "0"));
    }
}

TEST_F(GbkLike, NullInGivesNull)
{
    EXPECT_EQ(like(std::nullopt, "%"), std::nullopt);
    EXPECT_EQ(like("单", std::nullopt), std::nullopt);
}

// LIKE on a number is refused; its text, converted, matches.
TEST_F(GbkLike, NumbersOnlyAsText)
{
    for (const char *sql : {"SELECT 112 LIKE '%12%'", "SELECT 12.5 LIKE '12._'"})
        EXPECT_NE(conn_->failure(sql).find("LIKE on a number"), std::string::npos) << sql;
    auto rows = conn_->query("SELECT {fn CONVERT(112, SQL_VARCHAR)} LIKE '%12%', "
                             "CAST(121 AS TEXT) LIKE '%12', CAST(12.5 AS TEXT) LIKE '12._'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (Row{"1", "0", "1"}));
}

// A backtracking matcher that revisits every '%' takes exponential time here.
TEST_F(GbkLike, ManyPercentsStayFast)
{
    std::string pattern;
    for (int i = 0; i < 24; i++)
        pattern += "%单";
    pattern += "%b";
    std::string subject;  // within the 255 characters LIKE looks at
    for (int i = 0; i < 250; i++)
        subject += "单";
    auto rows =
        conn_->query("SELECT ? LIKE ?, ? LIKE ?", {subject, pattern, subject + "b", pattern});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (Row{"0", "1"}));
}

}  // namespace
