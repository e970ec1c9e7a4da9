#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/common/text_lines.h"

using ui::breakLines;

namespace {

// Every byte 6 pixels wide: a GBK character 12, as in a 12-pixel font.
int sixPerByte(std::string_view s) { return static_cast<int>(s.size()) * 6; }

std::vector<std::string> lines(std::string_view text, int width) {
    std::vector<std::string> out;
    for (auto l : breakLines(text, width, sixPerByte)) out.emplace_back(l);
    return out;
}

}  // namespace

TEST(BreakLines, Table) {
    const struct {
        const char* text;
        int width;
        std::vector<std::string> expected;
    } cases[] = {
        {"应订立书面劳动合同人数：", 120, {"应订立书面劳动合同人", "数："}},
        {"参保人数：", 120, {"参保人数："}},
        {"参保人数：", 60, {"参保人数："}},
        {"参保人数：", 59, {"参保人数", "："}},
        {"ab乗cd", 30, {"ab乗c", "d"}},  // 乗's second byte is no break and no backslash
        {"很窄", 5, {"很", "窄"}},      // at least one character a line
        {"一\r\n二\n三", 120, {"一", "二", "三"}},
        {"", 120, {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(lines(c.text, c.width), c.expected) << c.text;
}

TEST(LineStep, LinesComeCloserOnlyToFitTheirBox) {
    EXPECT_EQ(ui::lineStep(1, 13, 15, 12), 15);
    EXPECT_EQ(ui::lineStep(2, 30, 15, 12), 15);
    EXPECT_EQ(ui::lineStep(2, 24, 15, 12), 12);
    EXPECT_EQ(ui::lineStep(2, 27, 15, 12), 13);
    EXPECT_EQ(ui::lineStep(3, 24, 15, 12), 12);  // never closer than the characters
}

TEST(Shortened, CountsCharactersAndNeverSplitsOne) {
    const std::string hundredAscii(100, 'a');
    std::string hundredChinese;
    for (int i = 0; i < 100; ++i) hundredChinese += "字";
    const struct {
        std::string text;
        std::size_t characters;
        std::string expected;
    } cases[] = {
        {"", 100, ""},
        {hundredAscii, 100, hundredAscii},
        {hundredAscii + "b", 100, hundredAscii + "…"},
        {hundredChinese, 100, hundredChinese},
        {hundredChinese + "x", 100, hundredChinese + "…"},
        {"ab字cd", 3, "ab字…"},
        {"字字字字", 3, "字字字…"},
        {"a字", 1, "a…"},
        {"ab\xD7", 2, "ab…"},    // a lead byte alone at the end is a character of its own
        {"ab\xD7", 3, "ab\xD7"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::shortened(c.text, c.characters), c.expected) << c.text;
}
