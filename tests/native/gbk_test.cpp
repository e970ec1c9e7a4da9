// The GBK text helpers of base/gbk.h: blanks trimmed whole characters only.
#include <gtest/gtest.h>

#include <string>

#include "base/gbk.h"

TEST(GbkText, BlanksAroundAreTrimmedWholeCharactersOnly) {
    const struct {
        std::string text, trimmed;
    } cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"\xA1\xA1 \xA1\xA1", ""},                   // full-width blanks
        {"　啊　", "啊"},
        {" 甲 乙\xA1\xA1", "甲 乙"},                  // blanks inside stay
        {"\xB0\xA1\xA1\xA1", "\xB0\xA1"},            // 啊 and a full-width blank
        {"\xB0\xA1\xA1", "\xB0\xA1\xA1"},            // 啊 and a lone A1: no full-width blank in it
        {"\xA1\xA1\xA1", "\xA1"},                    // a lone lead byte at the end is a character
        {"\x81\xA1\xA1\xA1", "\x81\xA1"},            // the first A1 is a second byte, not a blank's start
        {"a\xA1", "a\xA1"},
    };
    for (const auto& c : cases) EXPECT_EQ(base::gbkTrimBlanks(c.text), c.trimmed) << c.text;
}
