#include <gtest/gtest.h>

#include "ui/main/row_order.h"

using namespace ui;

TEST(RowOrder, DecimalNumbers) {
    const struct {
        const char* text;
        bool number;
    } cases[] = {
        {"0", true},    {"12", true},   {"-3", true},    {"+4", true},  {"2.50", true}, {".5", true},
        {"5.", true},   {"007", true},  {"123456789012345678", true},   {"", false},    {"-", false},
        {".", false},   {"+.", false},  {"1.2.3", false}, {" 12", false}, {"12 ", false}, {"1e5", false},
        {"1,000", false}, {"--1", false}, {"１２", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isDecimalNumber(c.text), c.number) << c.text;
}

TEST(RowOrder, ColumnOrders) {
    const struct {
        const char* what;
        std::vector<std::string_view> cells;
        std::vector<int> ascending, descending;
    } cases[] = {
        {"numbers by value, empty cells last",
         {"10", "-2.5", "", "+3", "9", "0.25", "-10", ""},
         {6, 1, 5, 3, 4, 0, 2, 7},
         {0, 4, 3, 5, 1, 6, 2, 7}},
        {"numbers by value before texts; descending reverses both, empty cells still last",
         {"1000", "120", "", "35", "暂无", "9", "abc"},
         {5, 3, 1, 0, 6, 4, 2},
         {4, 6, 0, 1, 3, 5, 2}},
        {"mixed, with fractions; what is almost a number is a text",
         {"2.5", "12 ", "-3", "1e5", "", "10", "x", "010"},
         {2, 0, 5, 7, 1, 3, 6, 4},
         {6, 3, 1, 5, 7, 0, 2, 4}},
        {"GBK order is pinyin order for first-level characters",
         {"中国", "北京", "", "啊", "北"},
         {3, 4, 1, 0, 2},
         {0, 1, 4, 3, 2}},
        {"whole numbers with signs",
         {"10", "-3", "+7", "", "0", "-0"},
         {1, 4, 5, 2, 0, 3},
         {0, 2, 4, 5, 1, 3}},
        {"long codes compare digit for digit",
         {"123456789012345679", "123456789012345678", "99"},
         {2, 1, 0},
         {0, 1, 2}},
        {"longer than 64 bits",
         {"12345678901234567890", "-12345678901234567891", "999999999999999999", "-1"},
         {1, 3, 2, 0},
         {0, 2, 3, 1}},
        {"equal values keep their order in both directions",
         {"b", "a", "b", "a"},
         {1, 3, 0, 2},
         {0, 2, 1, 3}},
        {"equal numbers written differently are equal",
         {"1.50", "01.5", "-0", "0", "1.5"},
         {2, 3, 0, 1, 4},
         {0, 1, 4, 2, 3}},
        {"an empty column stays as it is", {"", "", ""}, {0, 1, 2}, {0, 1, 2}},
        {"no rows", {}, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sortedOrder(c.cells, false), c.ascending) << c.what;
        EXPECT_EQ(sortedOrder(c.cells, true), c.descending) << c.what;
    }
}

TEST(RowOrder, SortingMovesWholeRows) {
    units::RecordRows rows;
    const char* counts[] = {"30", "4", "", "12"};
    for (int i = 0; i < 4; ++i) {
        const int r = rows.append(100 + i);
        rows.setText(r, 0, "单位" + std::to_string(i));
        rows.setText(r, 26, counts[i]);
    }
    const std::vector<int> moved = newPositions(sortRows(rows, 26, false));
    EXPECT_EQ(moved, (std::vector<int>{2, 0, 3, 1}));  // old row r is now at moved[r]
    const int expected[] = {101, 103, 100, 102};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(rows.recordNumber(r), expected[r]);
        EXPECT_EQ(rows.text(r, 0), "单位" + std::to_string(expected[r] - 100));
    }
    // Sorting again by another column keeps the first order among equals.
    rows.setText(0, 5, "x");
    rows.setText(3, 5, "x");
    sortRows(rows, 5, true);
    EXPECT_EQ(rows.recordNumber(0), 101);
    EXPECT_EQ(rows.recordNumber(1), 102);
    EXPECT_EQ(rows.recordNumber(2), 103);
    EXPECT_EQ(rows.recordNumber(3), 100);
}
