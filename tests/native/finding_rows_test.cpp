#include <gtest/gtest.h>

#include <string>

#include "records/schema.h"
#include "tests/field_named.h"
#include "ui/forms/finding_rows.h"

using vo_test_files::fieldNamed;

TEST(FindingRows, EachNamesItsFieldsByTheFormsLabels) {
    records::UnitTexts unit;
    unit[static_cast<std::size_t>(fieldNamed("最底月工资") - 1)] = "3000";
    unit[static_cast<std::size_t>(fieldNamed("上年度职工月平均工资") - 1)] = "2500";
    unit[static_cast<std::size_t>(fieldNamed("使用实习生人数") - 1)] = "3";
    unit[static_cast<std::size_t>(fieldNamed("从业人员总数") - 1)] = "很多";
    const auto rows = forms::findingRows(checks::check(unit, {}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].kind, "矛盾");
    EXPECT_EQ(rows[0].fields, "最底月工资：3000；上年度职工平均工资：2500") << "the label, not the field's name";
    EXPECT_EQ(rows[0].problem, "最低月工资高于上年度职工月平均工资");
    EXPECT_EQ(rows[0].source, "字段填写说明：最低工资不会高于平均工资");
    EXPECT_EQ(rows[0].field, fieldNamed("最底月工资")) << "choosing it goes to the first field it names";
    EXPECT_EQ(rows[1].severity, checks::Severity::Information);
    EXPECT_EQ(rows[1].kind, "提示");
    EXPECT_EQ(rows[1].fields, "从业人员总数：很多");
    EXPECT_EQ(rows[1].problem, "填写的内容不能读作数字");
    EXPECT_EQ(rows[1].field, fieldNamed("从业人员总数"));

    EXPECT_TRUE(forms::findingRows(checks::check(records::UnitTexts{}, {})).empty());
    EXPECT_EQ(forms::findingsButtonText(2), "检查结果（2）");
    EXPECT_EQ(forms::findingsButtonText(0), "检查结果（无）");
    EXPECT_EQ(forms::findingDetail(rows[1]), "提示：填写的内容不能读作数字\r\n字段：从业人员总数：很多\r\n依据：字段填写说明：");
    EXPECT_EQ(forms::findingsNote(0), "按现在填写的内容，没有发现问题。");
    EXPECT_EQ(forms::findingsNote(2), "按现在填写的内容发现 2 个问题。双击一条，转到它的字段。");
}
