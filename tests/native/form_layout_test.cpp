// The record form's tables: every field once, on its page, with its control
// and help text, agreeing with the unit record and the choice lists; and
// the labels fitted into their places whatever the font.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "records/schema.h"
#include "ui/forms/form_layout.h"
#include "ui/forms/label_fit.h"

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

namespace {

bool isLead(char c) { return static_cast<unsigned char>(c) >= 0x81; }

// A made-up label font: a double-byte character `wide` pixels per 12 pixels
// of height, an ASCII one half as wide, a trailing full-width colon as far
// as its dot (a third of its cell).
LabelFont fakeFont(int wide, int lineHeight) {
    LabelFont f;
    f.width = [wide](std::string_view s, int h) {
        const int cell = wide * h / 12;
        int w = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (isLead(s[i]) && i + 1 < s.size()) {
                w += cell;
                ++i;
            } else {
                w += cell / 2;
            }
        }
        if (s.size() >= 2 && s.substr(s.size() - 2) == "：") w -= cell - cell / 3;
        return w;
    };
    f.lineHeight = [lineHeight](int h) { return lineHeight * h / 12; };
    f.characterHeight = [](int h) { return h; };
    return f;
}

bool overlaps(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

// Whatever the font, every label keeps to its place, stays off its control
// and shows its whole text at the largest type that fits; the font the
// places were made for needs no smaller type anywhere.
TEST(LabelFit, EveryLabelFitsItsPlaceAndStaysOffItsControl) {
    const struct {
        const char* what;
        LabelFont font;
        bool allAtFullHeight;
    } fonts[] = {
        {"the font the places were made for", fakeFont(12, 12), true},
        {"a wider substitute with more leading", fakeFont(13, 15), false},
        {"a much wider one", fakeFont(15, 17), false},
    };
    for (const auto& f : fonts) {
        for (const FieldRow& row : kFieldRows) {
            const std::string what = std::string(f.what) + ", field " + std::to_string(row.field);
            const LabelFit fit = fitLabel(row, f.font);
            EXPECT_EQ(fit.at.x, row.labelAt.x) << what;
            EXPECT_EQ(fit.at.y, row.labelAt.y) << what;
            EXPECT_EQ(fit.at.height, row.labelAt.height) << what;
            EXPECT_LE(fit.at.width, row.labelAt.width) << what;
            EXPECT_LE(fit.at.x + fit.at.width + kLabelGap, row.controlAt.x) << what;
            EXPECT_FALSE(overlaps(fit.at, row.controlAt)) << what;
            EXPECT_TRUE(labelFits(row, fit.at, fit.height, f.font)) << what;
            if (fit.height < kLabelHeight) {
                EXPECT_FALSE(labelFits(row, fit.at, fit.height + 1, f.font)) << what << ": not the largest";
            }
            if (f.allAtFullHeight) {
                EXPECT_EQ(fit.height, kLabelHeight) << what;
            }
        }
    }
    // Worked by hand with 14-pixel characters: 社会保险登记证编码： is 9 x 14
    // + 4 = 130 pixels in 128, at 11 pixels 9 x 12 + 4 = 112. The label of
    // field 38 takes 7 characters a line in its 106 pixels at 12, so three
    // lines, which do not fit 28 pixels; at 11, two lines of 8.
    const LabelFont wide = fakeFont(14, 15);
    EXPECT_EQ(fitLabel(fieldRow(1), wide).height, 11);
    EXPECT_EQ(fitLabel(fieldRow(38), wide).height, 11);
    EXPECT_EQ(fitLabel(fieldRow(3), wide).height, kLabelHeight);  // 单位名称： in 60: 4 x 14 + 4
    // The place of field 38 reaches 2 pixels into its box; field 1's stays clear.
    EXPECT_EQ(labelBox(fieldRow(38)).width, 430 - kLabelGap - 322);
    EXPECT_EQ(labelBox(fieldRow(1)).width, fieldRow(1).labelAt.width);
}

TEST(LabelFit, TooLongForAnySizeGetsTheSmallest) {
    FieldRow row = fieldRow(21);  // 传真： in 35 pixels
    row.label = "一个放不下的非常非常长的标签：";
    EXPECT_EQ(fitLabel(row, fakeFont(12, 12)).height, kSmallestLabelHeight);
    row.wraps = true;
    row.labelAt.height = 12;  // room for one line only
    EXPECT_EQ(fitLabel(row, fakeFont(12, 12)).height, kSmallestLabelHeight);
    row.labelAt.height = 100;  // eight lines of two characters
    EXPECT_EQ(fitLabel(row, fakeFont(12, 12)).height, kLabelHeight);
}
