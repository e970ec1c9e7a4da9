#include <gtest/gtest.h>

#include "ui/main/clock_text.h"

using namespace ui;

TEST(ClockText, HidesZeroPartsFromTheRight) {
    const struct {
        LocalTime t;
        const char* text;
    } cases[] = {
        {{2012, 9, 21, 9, 5, 0}, "2012年9月21日9时5分"},
        {{2012, 9, 21, 0, 0, 0}, "2012年9月21日"},
        {{2012, 9, 21, 13, 0, 0}, "2012年9月21日13时"},
        {{2012, 9, 21, 0, 7, 0}, "2012年9月21日0时7分"},
        {{2012, 9, 21, 0, 0, 5}, "2012年9月21日0时0分5秒"},
        {{2026, 12, 1, 23, 59, 59}, "2026年12月1日23时59分59秒"},
    };
    for (const auto& c : cases) EXPECT_EQ(clockText(c.t), c.text);
}

TEST(ClockText, StatusBarText) {
    EXPECT_EQ(statusClockText({2012, 9, 21, 9, 5, 0}), "        当前日期： 2012年9月21日    9时5分");
    EXPECT_EQ(statusClockText({2012, 9, 21, 0, 0, 0}), "        当前日期： 2012年9月21日    ");
}
