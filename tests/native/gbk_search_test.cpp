#include <gtest/gtest.h>

#include <string>

#include "base/gbk.h"
#include "base/gbk_search.h"

TEST(GbkText, SearchesStartOnCharacterBoundaries) {
    // B0 6D is one character: its second byte is no "m".
    EXPECT_EQ(base::findText("\xB0" "mdb", "mdb"), std::string::npos);
    EXPECT_EQ(base::findText("a\xB0" "mdbmdb", "mdb"), 5u);
    EXPECT_EQ(base::findText("/a/b", "/", 1), 2u);
    EXPECT_EQ(base::findIgnoringCase("xSET-COOKIE: ", "Set-Cookie: "), 1u);
    // 81 41 and 81 61 are different characters, not one in two cases.
    EXPECT_EQ(base::findIgnoringCase("\x81\x41", "\x81\x61"), std::string::npos);
    EXPECT_EQ(base::gbkLowerAscii("AB\x81\x41" "C"), "ab\x81\x41" "c");
    EXPECT_TRUE(base::containsIgnoringCase("a\x81\x5c", "\x81\x5c"));
    EXPECT_FALSE(base::containsIgnoringCase("\x81\x5c" "a", "\x5c" "a"));
}
