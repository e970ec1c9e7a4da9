// What the add form and the edit form save, and what they tell the user
// when a save cannot go ahead: a refusal, a unit deleted by another
// program, a value too long for its column; the saves that matter on an
// Access file and on a database of the PostgreSQL server. (A unit changed
// by another program: two_programs_test.cpp.)
#include <gtest/gtest.h>

#include <windows.h>

#include "record_form_fixture.h"
#include "records/connection.h"

using namespace testing_support;
using forms::RecordForm;
using ui::MainWindow;

// A unit goes in through the add form, is changed through the edit form and
// deleted, all without a full listing between: each step acts on that unit.
TEST_P(RecordFormSaveTest, AddThenEditThenDeleteTheSameUnit) {
    makeUnits(2);
    openWithForms();
    records::UnitTexts typed = taggedUnit("新");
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
    EXPECT_EQ(stored(1), taggedUnit("单位1")) << "no other unit changes";

    MessageBoxes boxes({IDYES});
    select(2);
    press(MainWindow::kDelete);
    EXPECT_FALSE(stored(number).has_value());
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2}));
}

// The edit form saves to the unit it shows, whatever the list does meanwhile.
TEST_F(RecordFormTest, AnOpenEditFormStaysWithItsUnit) {
    makeUnits(5);
    openWithForms();
    select(3);  // unit 4
    press(MainWindow::kEdit);
    RecordForm& form = *editForm();
    form.writeField(3, "改过的名称");
    // Meanwhile unit 1 is deleted (the rows shift up) and edit is pressed
    // for another row: the open form only comes to the front.
    MessageBoxes boxes({IDYES});
    select(0);
    press(MainWindow::kDelete);
    select(0);
    press(MainWindow::kEdit);
    EXPECT_EQ(form.readField(3), "改过的名称") << "an open edit form is not refilled";
    click(form.control(RecordForm::kAction));
    EXPECT_FALSE(form.exists());
    EXPECT_EQ(stored(4)->at(2), "改过的名称");
    EXPECT_EQ(stored(5), taggedUnit("单位5")) << "the unit now at the old row stays";
    EXPECT_EQ(stored(2), taggedUnit("单位2")) << "the unit selected last stays";
    EXPECT_EQ(numbers(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(window_->list().text(2, 2), "改过的名称");
    EXPECT_EQ(window_->list().text(0, 2), "单位2-3");
    EXPECT_EQ(window_->list().text(3, 2), "单位5-3");
}

// A refused save says so in the count label and, with why, in a box; the
// form keeps every entry and nothing is half-written. A save that then goes
// through takes the failure text back out of the count label.
TEST_F(RecordFormTest, RefusedSavesLeaveTheFormsAsTheyWereAndSayWhy) {
    // The database refuses a second unit of the same name.
    makeDatabase({taggedUnit("甲"), taggedUnit("乙")}, {"create unique index 名称 on 单位信息 (单位名称)"});
    openWithForms();
    const std::string refused = "\r\n数据库拒绝保存：有一项内容不符合它的规定（例如不许重复的一项与已有的单位相同）。";
    MessageBoxes boxes;
    press(MainWindow::kAdd);
    RecordForm& add = *addForm();
    records::UnitTexts typed = taggedUnit("丙");
    typed[2] = "甲-3";
    fillForm(add, typed);
    click(add.control(RecordForm::kAction));
    EXPECT_TRUE(add.exists());
    EXPECT_EQ(text(control(MainWindow::kCount)), "添加信息：失 败。");
    ASSERT_TRUE(boxes.showedOne("添加信息：失 败。" + refused, "保存不了", MB_ICONERROR));
    EXPECT_EQ(window_->list().rowCount(), 2);
    for (int n = 1; n <= 71; ++n) EXPECT_EQ(add.readField(n), typed[static_cast<std::size_t>(n - 1)]);

    select(1);
    press(MainWindow::kEdit);
    RecordForm& edit = *editForm();
    edit.writeField(3, "甲-3");
    edit.writeField(5, "新值");
    click(edit.control(RecordForm::kAction));
    EXPECT_TRUE(edit.exists());
    EXPECT_EQ(text(control(MainWindow::kCount)), "修改信息：失 败。");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(isBox(boxes.shown()[1], "修改信息：失 败。" + refused, "保存不了", MB_ICONERROR));
    EXPECT_EQ(edit.readField(5), "新值");
    EXPECT_EQ(window_->list().text(1, 4), "乙-5");
    EXPECT_EQ(stored(2), taggedUnit("乙")) << "nothing was half-written";

    edit.writeField(3, "乙-3");
    click(edit.control(RecordForm::kAction));
    EXPECT_FALSE(edit.exists());
    EXPECT_EQ(text(control(MainWindow::kCount)), "数据库总量：2条数据") << "the failure text went with the save";
    EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST_F(RecordFormTest, AFormOutlivingTheMainWindowSaysItCannotSave) {
    makeUnits(1);
    openWithForms();
    select(0);
    press(MainWindow::kEdit);
    press(MainWindow::kAdd);
    SendMessageA(window_->hwnd(), WM_CLOSE, 0, 0);
    ASSERT_FALSE(window_->exists());
    MessageBoxes boxes;
    addForm()->writeField(1, "1");
    addForm()->writeField(2, "2");
    addForm()->writeField(3, "3");
    click(addForm()->control(RecordForm::kAction));
    click(editForm()->control(RecordForm::kAction));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text.rfind("添加信息：失 败。", 0), 0u);
    EXPECT_EQ(boxes.shown()[1].text.rfind("修改信息：失 败。", 0), 0u);
    EXPECT_TRUE(addForm()->exists());
    EXPECT_TRUE(editForm()->exists());
    EXPECT_EQ(addForm()->readField(3), "3");
    EXPECT_EQ(stored(1), taggedUnit("单位1"));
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
    EXPECT_EQ(text(form.hwnd()), "录入 - 用人单位信息");
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(pageTitle(form, page), " 录入用人单位信息（第" + std::to_string(page) + "页） ");
    EXPECT_FALSE(stored(2).has_value()) << "nothing was written";
    {
        // Nothing of it is stored now: closing asks.
        MessageBoxes closing({IDNO});
        SendMessageA(form.hwnd(), WM_CLOSE, 0, 0);
        EXPECT_EQ(closing.shown().size(), 1u);
        ASSERT_TRUE(form.exists());
    }

    click(form.control(RecordForm::kAction));
    EXPECT_FALSE(form.exists());
    auto expected = taggedUnit("单位2");
    expected[2] = "改过的名称";
    EXPECT_EQ(stored(3), expected);
    EXPECT_EQ(window_->list().itemValue(2), 3);
}

namespace {

// The system's own box, answered with a real Enter key once it shows, so
// that the box's default button decides. What it was asked and answered is kept.
struct EnterOnTheBox {
    static inline std::string text;
    static inline UINT style = 0;
    static inline int answer = 0;
    static inline bool pressed = false;

    static void pressEnter(HWND h) {
        // Where the box put the keyboard focus, as a user's Enter goes.
        HWND focus = GetFocus();
        HWND to = focus && IsChild(h, focus) ? focus : h;
        const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(VK_RETURN, MAPVK_VK_TO_VSC)) << 16;
        PostMessageA(to, WM_KEYDOWN, VK_RETURN, scan | 1);
        PostMessageA(to, WM_KEYUP, VK_RETURN, scan | 1 | static_cast<LPARAM>(0xC0000000));
        pressed = true;
    }
    static void CALLBACK lookForTheBox(HWND, UINT, UINT_PTR, DWORD) {
        if (pressed) return;
        if (HWND box = systemBox()) pressEnter(box);
    }
    static int WINAPI show(HWND owner, LPCSTR t, LPCSTR caption, UINT s) {
        text = t;
        style = s;
        pressed = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, lookForTheBox);
        answer = MessageBoxA(owner, t, caption, s);
        KillTimer(nullptr, timer);
        return answer;
    }
};

}  // namespace

// Both inspectors changed the same field, and the other saved first: the
// box lists that field alone, with what it was, their value and the user's;
// Enter takes its default, which changes nothing. Yes then saves the user's
// value there, and keeps their change of another field.
TEST_P(RecordFormSaveTest, AConflictListsWhatBothChangedAndEnterLosesNothing) {
    makeUnits(1);
    openWithForms();
    select(0);
    press(MainWindow::kEdit);
    RecordForm& form = *editForm();
    form.writeField(3, "我的名称");
    form.writeField(8, "我的电话");
    auto theirs = taggedUnit("单位1");
    theirs[7] = "他们的电话";
    theirs[9] = "他们的经济类型";
    {
        records::Connection other;
        ASSERT_TRUE(other.openWith(connection_));
        ASSERT_EQ(other.execute(records::updateStatement(theirs, 1)), 1);
    }

    const ui::MessageBoxFunction before = ui::setMessageBoxFunction(&EnterOnTheBox::show);
    click(form.control(RecordForm::kAction));
    ui::setMessageBoxFunction(before);
    ASSERT_TRUE(EnterOnTheBox::pressed) << "the box was shown";
    EXPECT_EQ(EnterOnTheBox::answer, IDCANCEL) << "Enter takes the default, which loses nothing";
    EXPECT_EQ(EnterOnTheBox::style & ~static_cast<UINT>(MB_TASKMODAL),
              static_cast<UINT>(MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3));
    const std::string& shown = EnterOnTheBox::text;
    EXPECT_NE(shown.find("法定代表人联系电话\r\n    原来是：单位1-8\r\n    他人改为：他们的电话\r\n    您改为：我的电话"),
              std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("单位名称"), std::string::npos) << "only what both changed is listed: " << shown;
    EXPECT_EQ(shown.find("经济类型"), std::string::npos) << shown;
    EXPECT_EQ(stored(1), theirs);
    ASSERT_TRUE(form.exists());
    EXPECT_EQ(form.readField(3), "我的名称");
    EXPECT_EQ(form.readField(8), "我的电话");
    EXPECT_EQ(form.readField(10), "单位1-10") << "Cancel changes nothing";

    {
        MessageBoxes boxes({IDYES});
        click(form.control(RecordForm::kAction));
        EXPECT_EQ(boxes.shown().size(), 1u);
    }
    EXPECT_FALSE(form.exists());
    auto saved = theirs;
    saved[2] = "我的名称";
    saved[7] = "我的电话";
    EXPECT_EQ(stored(1), saved);
    EXPECT_EQ(rowTexts(0), saved);
}

// A value too long for its column is named, with its page, and gets the focus.
TEST_P(RecordFormSaveTest, AValueTooLongForItsColumnIsNamed) {
    makeUnits(1);
    openWithForms();
    press(MainWindow::kAdd);
    RecordForm& form = *addForm();
    records::UnitTexts typed = taggedUnit("长");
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

// A unit whose fields together hold more than a record takes is refused
// before anything is sent, with the total, the limit and the longest field,
// which gets the focus; every entry stays. One within the limit is saved.
TEST_P(RecordFormSaveTest, AUnitTooLargeForARecordIsNamed) {
    makeUnits(1);
    openWithForms();
    press(MainWindow::kAdd);
    RecordForm& form = *addForm();
    records::UnitTexts typed{};
    for (int n = 1; n <= 70; ++n) typed[static_cast<std::size_t>(n - 1)] = std::string(30, 'x');  // 2,100
    typed[37] = std::string(60, 'y');  // the longest, on page 2
    typed[70] = std::string(3000, 'r');
    fillForm(form, typed);
    MessageBoxes boxes;
    click(form.control(RecordForm::kAction));
    ASSERT_EQ(boxes.shown().size(), 1u);
    const std::string& box = boxes.shown()[0].text;
    EXPECT_NE(box.find("最多可以填2000个字，现在有2130个字"), std::string::npos) << box;
    EXPECT_NE(box.find("“已办理《台港澳人员就业证》人数”（第2页）：60个字"), std::string::npos) << box;
    EXPECT_EQ(form.shownPage(), 2);
    EXPECT_EQ(GetFocus(), form.fieldControl(38));
    for (int n = 1; n <= 71; ++n) EXPECT_EQ(form.readField(n), typed[static_cast<std::size_t>(n - 1)]) << n;
    EXPECT_EQ(lastStoredNumber(), 1) << "nothing was sent";

    for (int n = 10; n <= 14; ++n) form.writeField(n, "");  // 1,980 characters
    click(form.control(RecordForm::kAction));
    EXPECT_FALSE(form.exists());
    EXPECT_EQ(stored(2)->at(70), typed[70]);
}

INSTANTIATE_TEST_SUITE_P(Databases, RecordFormSaveTest, testing::Values(Database::AccessFile, Database::Server),
                         databaseName);
