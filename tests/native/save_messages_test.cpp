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
    current[70] = "第一行\r\n第二行";
    for (int k = 20; k < 30; ++k) current[static_cast<std::size_t>(k)] = std::string(100, 'c');
    const std::string s = conflictMessage(original, current, yours);
    EXPECT_NE(s.find("单位名称\r\n    现在是：他们的名称\r\n    您填的：我的名称"), std::string::npos) << s;
    EXPECT_EQ(s.find("只有我改了"), std::string::npos);
    EXPECT_NE(s.find("……另外还有6项"), std::string::npos) << "six fields shown, the rest counted";
    EXPECT_EQ(s.find("第一行"), std::string::npos) << "the remark is among those only counted";
    records::UnitTexts remark{};
    remark[70] = current[70];
    EXPECT_NE(conflictMessage(original, remark, yours).find("现在是：第一行  第二行"), std::string::npos)
        << "a value stays on its line";
    EXPECT_NE(s.find("您填的：（空）"), std::string::npos);
    EXPECT_NE(s.find(std::string(40, 'c') + "…"), std::string::npos) << "long values are cut";
}
