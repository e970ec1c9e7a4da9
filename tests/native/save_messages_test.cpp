#include <gtest/gtest.h>

#include <algorithm>

#include "ui/forms/save_messages.h"

using namespace forms;

TEST(SaveMessages, TooLongNamesTheFieldByItsLabelAndPage) {
    const std::string s = tooLongMessage(38, 255, 300);
    EXPECT_NE(s.find("“已办理《台港澳人员就业证》人数”（第2页）"), std::string::npos) << s;
    EXPECT_NE(s.find("最多可以填255个字，现在有300个字"), std::string::npos) << s;
}

TEST(SaveMessages, TooLargeGivesTheTotalTheLimitAndTheLongestFields) {
    records::UnitTexts u{};
    u[2] = std::string(250, 'n');          // 单位名称, page 1
    u[37] = std::string(255 * 2, '\xB0');  // 255 GBK characters, page 2
    for (std::size_t k = 40; k < 47; ++k) u[k] = std::string(228, 'x');
    u[70] = std::string(5000, 'r');  // the remark does not count
    const std::string s = recordTooLargeMessage(u, 2000);
    EXPECT_NE(s.find("最多可以填2000个字，现在有2101个字"), std::string::npos) << s;
    const auto first = s.find("“已办理《台港澳人员就业证》人数”（第2页）：255个字");
    const auto second = s.find("“单位名称”（第1页）：250个字");
    EXPECT_NE(first, std::string::npos) << s;
    EXPECT_NE(second, std::string::npos) << s;
    EXPECT_LT(first, second) << "longest first";
    EXPECT_NE(s.find("“备注”里"), std::string::npos) << "the remark is offered for long text";
}

// Only the fields both sides changed are listed, each with what it was,
// their value and the user's; the box says what each button does.
TEST(SaveMessages, ConflictListsTheFieldsBothChangedWithTheirValues) {
    records::UnitTexts original{}, current{}, yours{};
    original[2] = "原来的名称";
    current[2] = "他们的名称";
    yours[2] = "我的名称";
    yours[7] = "只有我改了";
    current[8] = "只有他们改了";
    current[70] = "第一行\r\n第二行";
    yours[70] = "我的备注";
    std::vector<int> conflicts{3, 71};
    for (int k = 20; k < 30; ++k) {
        current[static_cast<std::size_t>(k)] = std::string(100, 'c');
        conflicts.push_back(k + 1);
    }
    std::sort(conflicts.begin(), conflicts.end());
    const std::string s = conflictMessage(original, current, yours, conflicts);
    EXPECT_NE(s.find("单位名称\r\n    原来是：原来的名称\r\n    他人改为：他们的名称\r\n    您改为：我的名称"),
              std::string::npos)
        << s;
    EXPECT_EQ(s.find("只有我改了"), std::string::npos);
    EXPECT_EQ(s.find("只有他们改了"), std::string::npos);
    EXPECT_NE(s.find("……另外还有6项"), std::string::npos) << "six fields shown, the rest counted";
    EXPECT_EQ(s.find("第一行"), std::string::npos) << "the remark is among those only counted";
    EXPECT_NE(conflictMessage(original, current, yours, {71}).find("他人改为：第一行  第二行"), std::string::npos)
        << "a value stays on its line";
    EXPECT_NE(s.find("您改为：（空）"), std::string::npos);
    EXPECT_NE(s.find(std::string(40, 'c') + "…"), std::string::npos) << "long values are cut";
    for (const char* button : {"\r\n是：", "\r\n否：", "\r\n取消：什么也不改"})
        EXPECT_NE(s.find(button), std::string::npos) << button;
}
