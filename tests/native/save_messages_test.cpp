#include <gtest/gtest.h>

#include "ui/forms/save_messages.h"

using namespace forms;

TEST(SaveMessages, TooLongNamesTheFieldByItsLabelAndPage) {
    const std::string s = tooLongMessage(38, 255, 300);
    EXPECT_NE(s.find("“已办理《台港澳人员就业证》人数”（第2页）"), std::string::npos) << s;
    EXPECT_NE(s.find("最多可以填255个字，现在有300个字"), std::string::npos) << s;
}

TEST(SaveMessages, ConflictListsWhatOthersChangedWithBothValues) {
    records::UnitTexts original{}, current{}, yours{};
    current[2] = "他们的名称";
    yours[2] = "我的名称";
    yours[7] = "只有我改了";  // not changed by others: not listed
    for (int k = 20; k < 30; ++k) current[static_cast<std::size_t>(k)] = std::string(100, 'c');
    const std::string s = conflictMessage(original, current, yours);
    EXPECT_NE(s.find("单位名称\r\n    现在是：他们的名称\r\n    您填的：我的名称"), std::string::npos) << s;
    EXPECT_EQ(s.find("只有我改了"), std::string::npos);
    EXPECT_NE(s.find("……另外还有5项"), std::string::npos) << "six fields shown, the rest counted";
    EXPECT_NE(s.find("您填的：（空）"), std::string::npos);
    EXPECT_NE(s.find(std::string(40, 'c') + "…"), std::string::npos) << "long values are cut";
}

TEST(SaveMessages, ShortenedNeverSplitsACharacter) {
    const struct {
        std::string text;
        std::size_t chars;
        std::string out;
    } cases[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "abc…"},
        {"\x81\x5c\x81\x5c\x81\x5c", 2, "\x81\x5c\x81\x5c…"},
        {"a\r\nb", 4, "a  b"},
        {"", 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(shortened(c.text, c.chars), c.out) << c.text;
}
