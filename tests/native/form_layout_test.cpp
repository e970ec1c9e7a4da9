// The record form's tables: every field once, on its page, with its control
// and help text, agreeing with the unit record and the choice lists.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "records/schema.h"
#include "ui/forms/form_layout.h"

using namespace forms;

TEST(FormLayout, EveryFieldOnceOnItsPage) {
    ASSERT_EQ(kFieldRows.size(), 71u);
    for (int n = 1; n <= 71; ++n) {
        const FieldRow& row = fieldRow(n);
        EXPECT_EQ(row.field, n);
        EXPECT_EQ(row.page, n <= 26 ? 1 : n <= 50 ? 2 : 3) << n;
    }
}

TEST(FormLayout, ControlsByKindAndName) {
    std::set<std::string> textBoxes, choiceBoxes, names;
    int multiLine = 0;
    for (const FieldRow& row : kFieldRows) {
        EXPECT_TRUE(names.insert(row.control).second) << row.control;
        switch (row.kind) {
        case ControlKind::Text: textBoxes.insert(row.control); break;
        case ControlKind::Choice:
            choiceBoxes.insert(row.control);
            EXPECT_NE(choiceListFor(row.field), nullptr) << row.field;
            break;
        case ControlKind::MultiLine:
            ++multiLine;
            EXPECT_EQ(row.field, 71);
            EXPECT_STREQ(row.control, "编辑框51");
            break;
        }
        if (row.kind != ControlKind::Choice) {
            EXPECT_EQ(choiceListFor(row.field), nullptr) << row.field;
        }
    }
    std::set<std::string> expectedText, expectedChoice;
    for (int i = 1; i <= 52; ++i)
        if (i != 51) expectedText.insert("编辑框" + std::to_string(i));
    for (int i = 1; i <= 19; ++i) expectedChoice.insert("组合框" + std::to_string(i));
    EXPECT_EQ(textBoxes, expectedText);
    EXPECT_EQ(choiceBoxes, expectedChoice);
    EXPECT_EQ(multiLine, 1);
}

TEST(FormLayout, LabelsAreTheFieldNamesWithThreeExceptions) {
    const std::set<int> differing{38, 41, 65};
    for (const FieldRow& row : kFieldRows) {
        const std::string label = row.label, name = records::field(row.field).name;
        EXPECT_EQ(label.substr(label.size() - 2), "：") << label;
        if (!differing.count(row.field)) {
            EXPECT_EQ(label, name + "：") << row.field;
        }
    }
    EXPECT_STREQ(fieldRow(65).label, "上年度职工平均工资：");
    EXPECT_STREQ(fieldRow(38).label, "已办理《台港澳人员就业证》人数：");
    EXPECT_STREQ(fieldRow(41).label, "已办理《外国人就业许可证》人数：");
}

TEST(FormLayout, HelpOnEveryFieldButTheRemark) {
    int helps = 0;
    for (const FieldRow& row : kFieldRows)
        if (row.help) {
            ++helps;
            EXPECT_GT(std::string(row.help).size(), 10u) << row.field;
        }
    EXPECT_EQ(helps, 70);
    EXPECT_EQ(fieldRow(71).help, nullptr);
}

TEST(FormLayout, PlacesLieOnTheTabPage) {
    for (const FieldRow& row : kFieldRows)
        for (const Box& b : {row.labelAt, row.controlAt}) {
            EXPECT_GE(b.x, 0) << row.field;
            EXPECT_LE(b.x + b.width, kTabAt.width) << row.field;
            EXPECT_GT(b.y, 20) << row.field;  // below the page titles
            EXPECT_LT(b.y + b.height, kSeparatorAt.y) << row.field;  // above the separator line
        }
    EXPECT_EQ(fieldRow(61).labelAt.height, 13);
    EXPECT_TRUE(fieldRow(38).wraps);
    EXPECT_FALSE(fieldRow(37).wraps);
}
