// What the add form and the edit form save, on an Access file and on a
// database of the PostgreSQL server.
#include <gtest/gtest.h>

#include "record_form_fixture.h"

using namespace testing_support;
using forms::RecordForm;
using ui::MainWindow;

// A unit goes in through the add form, is changed through the edit form and
// deleted, all without a full listing between: each step acts on that unit.
TEST_P(RecordFormSaveTest, AddThenEditThenDeleteTheSameUnit) {
    makeUnits(2);
    openWithForms();
    records::UnitTexts typed = unit("新");
    typed[2] = "O'Brien [北京] 乗";
    typed[3] = "不在列表中的执照";  // a choice box takes typed text
    typed[8] = "机关";              // or one of its items
    typed[70] = "第一行\r\n第二行";
    press(MainWindow::kAdd);
    fillForm(*addForm(), typed);
    click(addForm()->control(RecordForm::kAction));
    EXPECT_FALSE(addForm()->exists()) << "a successful add closes the form";
    const std::int32_t number = lastStoredNumber();
    EXPECT_EQ(number, 3);
    EXPECT_EQ(stored(number), typed);
    ASSERT_EQ(window_->list().rowCount(), 3);
    EXPECT_EQ(window_->list().itemValue(2), number) << "the new row knows its record number";
    EXPECT_EQ(rowTexts(2), typed);
    EXPECT_EQ(text(control(MainWindow::kCount)), "数据库总量：2条数据") << "the count stays";

    select(2);
    press(MainWindow::kEdit);
    RecordForm& edit = *editForm();
    ASSERT_TRUE(edit.exists());
    EXPECT_EQ(edit.recordNumber(), number);
    for (int n = 1; n <= 71; ++n) EXPECT_EQ(edit.readField(n), typed[static_cast<std::size_t>(n - 1)]) << n;
    for (int choice : {4, 9}) EXPECT_EQ(SendMessageA(edit.fieldControl(choice), CB_GETCURSEL, 0, 0), CB_ERR) << choice;
    records::UnitTexts changed = typed;
    changed[0] = "";  // the edit form has no required fields
    changed[8] = "事业单位";
    edit.writeField(1, changed[0]);
    edit.writeField(9, changed[8]);
    click(edit.control(RecordForm::kAction));
    EXPECT_FALSE(edit.exists());
    EXPECT_EQ(stored(number), changed);
    EXPECT_EQ(rowTexts(2), changed);
    EXPECT_EQ(stored(1), unit("单位1")) << "no other unit changes";

    MessageBoxes boxes({IDYES});
    select(2);
    press(MainWindow::kDelete);
    EXPECT_FALSE(stored(number).has_value());
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2}));
}

// Saving an edit of a unit deleted meanwhile loses nothing: the user is told,
// every entry stays, and one more press adds the entries as a new unit.
TEST_P(RecordFormSaveTest, AnEditOfADeletedUnitCanBeAddedAsNew) {
    makeUnits(2);
    openWithForms();
    select(1);
    press(MainWindow::kEdit);
    RecordForm& form = *editForm();
    form.writeField(3, "改过的名称");
    {
        records::Connection other;  // another program deletes the unit
        ASSERT_TRUE(other.openWith(connection_));
        ASSERT_EQ(other.execute(records::deleteStatement(2)), 1);
    }
    MessageBoxes boxes;
    click(form.control(RecordForm::kAction));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("已经不在数据库中"), std::string::npos);
    EXPECT_EQ(boxes.shown()[0].style, static_cast<UINT>(MB_ICONINFORMATION));
    ASSERT_TRUE(form.exists());
    EXPECT_EQ(form.readField(3), "改过的名称");
    EXPECT_TRUE(form.addsAsNew());
    EXPECT_EQ(text(form.control(RecordForm::kAction)), "添 加 到 数 据 库");
    EXPECT_FALSE(stored(2).has_value()) << "nothing was written";

    click(form.control(RecordForm::kAction));
    EXPECT_FALSE(form.exists());
    auto expected = unit("单位2");
    expected[2] = "改过的名称";
    EXPECT_EQ(stored(3), expected);
    EXPECT_EQ(window_->list().itemValue(2), 3);
}

// A value too long for its column is named, with its page, and gets the focus.
TEST_P(RecordFormSaveTest, AValueTooLongForItsColumnIsNamed) {
    makeUnits(1);
    openWithForms();
    press(MainWindow::kAdd);
    RecordForm& form = *addForm();
    records::UnitTexts typed = unit("长");
    typed[37] = std::string(256, 'x');
    typed[70] = std::string(5000, 'r');  // the remark may be long
    fillForm(form, typed);
    MessageBoxes boxes;
    click(form.control(RecordForm::kAction));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("“已办理《台港澳人员就业证》人数”（第2页）"), std::string::npos)
        << boxes.shown()[0].text;
    EXPECT_NE(boxes.shown()[0].text.find("最多可以填255个字，现在有256个字"), std::string::npos);
    EXPECT_EQ(form.shownPage(), 2);
    EXPECT_EQ(GetFocus(), form.fieldControl(38));
    for (int n = 1; n <= 71; ++n) EXPECT_EQ(form.readField(n), typed[static_cast<std::size_t>(n - 1)]) << n;
    EXPECT_EQ(lastStoredNumber(), 1) << "nothing was sent";

    form.writeField(38, std::string(255, 'x'));
    click(form.control(RecordForm::kAction));
    EXPECT_FALSE(form.exists());
    EXPECT_EQ(stored(2)->at(70), typed[70]);
}

INSTANTIATE_TEST_SUITE_P(Databases, RecordFormSaveTest, testing::Values(Database::AccessFile, Database::Server),
                         databaseName);
