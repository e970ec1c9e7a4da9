#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/main/listed_units.h"

using ui::Listed;

TEST(ListedUnits, WhatTheListShowsInWords) {
    EXPECT_EQ(ui::coverageText(Listed::All, 1234), "全部 1234 个单位");
    EXPECT_EQ(ui::coverageText(Listed::Search, 56), "查询结果 56 个单位");
    EXPECT_EQ(ui::coverageText(Listed::Attention, 7), "检查发现问题的 7 个单位");
    EXPECT_EQ(ui::coverageText(Listed::Chosen, 3), "统计图中选出的 3 个单位");

    const struct {
        std::vector<std::int32_t> asked;
        int listed;
        const char* said;
    } cases[] = {
        {{4, 9, 2}, 3, ""},
        {{4, 9, 2}, 2, "1 个单位已不在数据库中（统计之后被删除了），没有列出。"},
        {{4, 0, 0, 9}, 2, "2 个刚录入的单位还没有记录编号，没有列出：请先点击“全部信息显示”，再打开统计图表。"},
        {{4, 0, 9}, 1,
         "1 个单位已不在数据库中（统计之后被删除了），没有列出。\r\n"
         "1 个刚录入的单位还没有记录编号，没有列出：请先点击“全部信息显示”，再打开统计图表。"},
        {{}, 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::notListedText(c.asked, c.listed), c.said) << c.listed;
}
