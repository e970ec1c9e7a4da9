// The add form and the edit form over a real main window and database:
// their layout as built from the tables, and what they save.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <optional>

#include "base/scoped.h"
#include "main_window_fixture.h"
#include "records/connection.h"
#include "ui/common/tooltips.h"
#include "ui/forms/record_form.h"

using namespace testing_support;
using forms::RecordForm;
using ui::MainWindow;

namespace {

class RecordFormTest : public MainWindowTest {
public:
    void TearDown() override {
        forms_.reset();
        MainWindowTest::TearDown();
    }

    void openWithForms() {
        forms_ = std::make_unique<forms::RecordForms>(
            [this]() -> MainWindow* { return window_ && window_->exists() ? window_.get() : nullptr; }, remembered_);
        MainWindow::Actions actions;
        actions.openAddForm = [this] { forms_->openAdd(); };
        actions.openEditForm = [this] { forms_->openEdit(); };
        open(std::move(actions));
    }
    RecordForm* addForm() { return forms_->addForm(); }
    RecordForm* editForm() { return forms_->editForm(); }

    // The unit as the database holds it now; nothing when it is gone.
    std::optional<records::UnitTexts> stored(std::int32_t number) {
        records::Connection db;
        EXPECT_TRUE(db.open(path_));
        const auto h = db.query("select * from 单位信息 where 编号=" + std::to_string(number));
        db.moveFirst(h);
        std::optional<records::UnitTexts> unit;
        if (!db.atEnd(h)) {
            unit.emplace();
            for (std::size_t k = 0; k < unit->size(); ++k)
                (*unit)[k] = std::get<std::string>(db.readField(h, records::kFields[k].name));
        }
        db.closeResult(h);
        return unit;
    }
    std::int32_t lastStoredNumber() {
        records::Connection db;
        EXPECT_TRUE(db.open(path_));
        const auto h = db.query("select max(编号) from 单位信息");
        db.moveFirst(h);
        const std::int32_t n = records::recordNumber(db.readField(h, 0));
        db.closeResult(h);
        return n;
    }
    records::UnitTexts rowTexts(int row) {
        records::UnitTexts u;
        for (std::size_t k = 0; k < u.size(); ++k) u[k] = window_->list().text(row, static_cast<int>(k));
        return u;
    }
    static void fillForm(RecordForm& form, const records::UnitTexts& values) {
        for (int n = 1; n <= 71; ++n) form.writeField(n, values[static_cast<std::size_t>(n - 1)]);
    }
    static std::size_t toolCount() {
        return static_cast<std::size_t>(SendMessageA(ui::tooltips::shared(), TTM_GETTOOLCOUNT, 0, 0));
    }

    std::unique_ptr<forms::RecordForms> forms_;
};

// Place of `control` relative to the client area of `origin`.
RECT placeIn(HWND origin, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, origin, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void expectPlace(HWND origin, HWND control, const forms::Box& b, const std::string& what) {
    const RECT r = placeIn(origin, control);
    EXPECT_EQ(r.left, b.x) << what;
    EXPECT_EQ(r.top, b.y) << what;
    EXPECT_EQ(r.right - r.left, b.width) << what;
    EXPECT_EQ(r.bottom - r.top, b.height) << what;
}

std::string className(HWND h) {
    char buf[64] = {};
    GetClassNameA(h, buf, sizeof buf);
    return buf;
}

}  // namespace

TEST_F(RecordFormTest, BuiltFromTheTables) {
    makeUnits(1);
    openWithForms();
    const std::size_t toolsBefore = toolCount();
    press(MainWindow::kAdd);
    RecordForm* form = addForm();
    ASSERT_TRUE(form && form->exists());
    HWND w = form->hwnd();
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetWindow(w, GW_OWNER), nullptr);
    EXPECT_EQ(GetParent(w), nullptr);
    RECT outer;
    GetWindowRect(w, &outer);
    EXPECT_EQ(outer.left, 250);
    EXPECT_EQ(outer.top, 120);
    EXPECT_EQ(outer.right - outer.left, 556);
    EXPECT_EQ(outer.bottom - outer.top, 638);
    EXPECT_EQ(text(w), "录入 - 用人单位信息");
    HWND tab = form->control(RecordForm::kTab);
    expectPlace(w, tab, forms::kTabAt, "tab control");
    expectPlace(w, form->control(RecordForm::kAction), forms::kActionAt, "action button");
    expectPlace(w, form->control(RecordForm::kBanner), forms::kBannerAt, "banner");
    EXPECT_EQ(text(form->control(RecordForm::kAction)), "添 加 到 数 据 库");
    ASSERT_EQ(TabCtrl_GetItemCount(tab), 3);
    EXPECT_EQ(TabCtrl_GetCurSel(tab), 0);

    TEXTMETRICA tm{};
    {
        base::ScopedWindowDC dc(w);
        base::SelectObjectScope keep(dc.get(), reinterpret_cast<HFONT>(SendMessageA(form->fieldControl(4), WM_GETFONT, 0, 0)));
        GetTextMetricsA(dc.get(), &tm);
    }
    for (const forms::FieldRow& row : forms::kFieldRows) {
        const std::string what = "field " + std::to_string(row.field);
        HWND label = form->control(RecordForm::kLabelBase + row.field);
        HWND control = form->fieldControl(row.field);
        ASSERT_TRUE(label && control) << what;
        EXPECT_EQ(text(label), row.label);  // its place and type: record_form_labels_test.cpp
        EXPECT_EQ(IsWindowVisible(control) != FALSE, row.page == 1) << what;
        EXPECT_EQ(form->readField(row.field), "") << what;
        EXPECT_EQ(ui::tooltips::textOf(control), row.help ? row.help : "") << what;
        const LONG style = GetWindowLongA(control, GWL_STYLE);
        switch (row.kind) {
        case forms::ControlKind::Text:
            expectPlace(tab, control, row.controlAt, what);
            EXPECT_EQ(className(control), "Edit") << what;
            EXPECT_TRUE(style & ES_AUTOHSCROLL) << what;
            EXPECT_FALSE(style & ES_MULTILINE) << what;
            EXPECT_GE(SendMessageA(control, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE) << what;
            break;
        case forms::ControlKind::MultiLine:
            expectPlace(tab, control, row.controlAt, what);
            EXPECT_TRUE(style & ES_MULTILINE);
            EXPECT_TRUE(style & ES_WANTRETURN);
            EXPECT_FALSE(style & (WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL));
            break;
        case forms::ControlKind::Choice: {
            EXPECT_EQ(className(control), "ComboBox") << what;
            EXPECT_EQ(style & 3, CBS_DROPDOWN) << what;
            EXPECT_FALSE(style & CBS_SORT) << what;
            EXPECT_TRUE(style & CBS_NOINTEGRALHEIGHT) << what;
            expectPlace(tab, control, row.controlAt, what);  // closed
            EXPECT_EQ(SendMessageA(control, CB_GETITEMHEIGHT, 0, 0), tm.tmHeight + 1) << what;
            EXPECT_EQ(SendMessageA(control, CB_GETCURSEL, 0, 0), CB_ERR) << what;
            const forms::ChoiceList* list = forms::choiceListFor(row.field);
            ASSERT_TRUE(list);
            ASSERT_EQ(static_cast<std::size_t>(SendMessageA(control, CB_GETCOUNT, 0, 0)), list->count) << what;
            for (std::size_t i = 0; i < list->count; ++i) {
                char item[128] = {};
                SendMessageA(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
                EXPECT_STREQ(item, list->items[i]) << what;
            }
            break;
        }
        }
    }
    EXPECT_EQ(toolCount(), toolsBefore + 70);
    // A form takes its tools with it when it closes.
    SendMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_FALSE(form->exists());
    EXPECT_EQ(toolCount(), toolsBefore);
}

TEST_F(RecordFormTest, TheTwoFormsDifferOnlyInTheirTexts) {
    makeUnits(1);
    openWithForms();
    select(0);
    press(MainWindow::kEdit);
    press(MainWindow::kAdd);
    const struct {
        RecordForm* form;
        const forms::FormTexts& texts;
    } cases[] = {{addForm(), forms::kAddTexts}, {editForm(), forms::kEditTexts}};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.form && c.form->exists());
        EXPECT_EQ(text(c.form->hwnd()), c.texts.title);
        EXPECT_EQ(text(c.form->control(RecordForm::kAction)), c.texts.action);
        HWND tab = c.form->control(RecordForm::kTab);
        for (int p = 0; p < 3; ++p) {
            char title[64] = {};
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = title;
            item.cchTextMax = sizeof title;
            SendMessageA(tab, TCM_GETITEMA, p, reinterpret_cast<LPARAM>(&item));
            EXPECT_STREQ(title, c.texts.pageTitles[static_cast<std::size_t>(p)]);
        }
    }
    EXPECT_EQ(text(cases[0].form->control(RecordForm::kAction)), "添 加 到 数 据 库");
    EXPECT_EQ(text(cases[1].form->hwnd()), "修改 - 用人单位信息");
}

TEST_F(RecordFormTest, PagesShowOneAtATimeAndTabFollowsTheFields) {
    makeUnits(0);
    openWithForms();
    press(MainWindow::kAdd);
    RecordForm& form = *addForm();
    HWND tab = form.control(RecordForm::kTab);
    for (int page : {2, 3, 1}) {
        // A real click on the page's tab.
        RECT item;
        TabCtrl_GetItemRect(tab, page - 1, &item);
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        SendMessageA(tab, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(tab, WM_LBUTTONUP, 0, at);
        EXPECT_EQ(form.shownPage(), page);
        for (const forms::FieldRow& row : forms::kFieldRows)
            EXPECT_EQ(IsWindowVisible(form.fieldControl(row.field)) != FALSE, row.page == page) << row.field;
        EXPECT_TRUE(IsWindowVisible(form.control(RecordForm::kAction)));
        EXPECT_TRUE(IsWindowVisible(form.control(RecordForm::kSeparatorBase + page)));
    }
    // Tab goes from field to field of the shown page, in field order.
    HWND w = form.hwnd();
    for (int n = 1; n < 26; ++n)
        EXPECT_EQ(GetNextDlgTabItem(w, form.fieldControl(n), FALSE), form.fieldControl(n + 1)) << n;
}

TEST_F(RecordFormTest, RequiredFieldsAreCheckedInOrder) {
    makeUnits(0);
    openWithForms();
    press(MainWindow::kAdd);
    RecordForm& form = *addForm();
    form.writeField(2, "组织");
    form.showPage(3);
    MessageBoxes boxes;
    click(form.control(RecordForm::kAction));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "   请填写完整资料！");
    EXPECT_EQ(boxes.shown()[0].caption, "出错了");
    EXPECT_EQ(boxes.shown()[0].style, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(GetFocus(), form.fieldControl(1));
    EXPECT_EQ(form.shownPage(), 1) << "the page of the field comes forward";
    EXPECT_TRUE(form.exists());
    EXPECT_EQ(window_->list().rowCount(), 0);
    // Blanks count as filled; field 3 is the next one missing.
    form.writeField(1, " ");
    click(form.control(RecordForm::kAction));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(GetFocus(), form.fieldControl(3));
    EXPECT_EQ(lastStoredNumber(), 0) << "nothing was sent";
}

// A unit goes in through the add form, is changed through the edit form and
// deleted, all without a full listing between: each step acts on that unit.
TEST_F(RecordFormTest, AddThenEditThenDeleteTheSameUnit) {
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
    EXPECT_EQ(remembered_, 0);
    EXPECT_EQ(form.readField(3), "改过的名称") << "an open edit form is not refilled";
    click(form.control(RecordForm::kAction));
    EXPECT_FALSE(form.exists());
    EXPECT_EQ(stored(4)->at(2), "改过的名称");
    EXPECT_EQ(stored(5), unit("单位5")) << "the unit now at the old row stays";
    EXPECT_EQ(stored(2), unit("单位2")) << "the unit at the remembered row stays";
    EXPECT_EQ(numbers(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(window_->list().text(2, 2), "改过的名称");
    EXPECT_EQ(window_->list().text(0, 2), "单位2-3");
    EXPECT_EQ(window_->list().text(3, 2), "单位5-3");
}

TEST_F(RecordFormTest, RefusedSavesLeaveTheFormsAsTheyWere) {
    // The database refuses a second unit of the same name.
    makeDatabase({unit("甲"), unit("乙")}, {"create unique index 名称 on 单位信息 (单位名称)"});
    openWithForms();
    MessageBoxes boxes;
    press(MainWindow::kAdd);
    RecordForm& add = *addForm();
    records::UnitTexts typed = unit("丙");
    typed[2] = "甲-3";
    fillForm(add, typed);
    click(add.control(RecordForm::kAction));
    EXPECT_TRUE(add.exists());
    EXPECT_EQ(text(control(MainWindow::kCount)), "添加信息：失 败。");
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
    EXPECT_EQ(edit.readField(5), "新值");
    EXPECT_EQ(window_->list().text(1, 4), "乙-5");
    EXPECT_EQ(stored(2), unit("乙")) << "nothing was half-written";
    EXPECT_TRUE(boxes.shown().empty());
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
    EXPECT_EQ(stored(1), unit("单位1"));
}

TEST_F(RecordFormTest, EachFormOpensOnceAndARowWithoutNumberIsRefused) {
    makeUnits(2);
    openWithForms();
    press(MainWindow::kAdd);
    RecordForm* first = addForm();
    press(MainWindow::kAdd);
    EXPECT_EQ(addForm(), first);
    int forms = 0;
    for (HWND h = FindWindowA("VoRecordForm", nullptr); h; h = FindWindowExA(nullptr, h, "VoRecordForm", nullptr))
        ++forms;
    EXPECT_EQ(forms, 1);
    // A row that carries no record number is neither edited nor deleted.
    const int row = window_->list().appendRow(0);
    MessageBoxes boxes({IDYES});
    select(row);
    press(MainWindow::kEdit);
    press(MainWindow::kDelete);
    ASSERT_EQ(boxes.shown().size(), 2u);
    for (const auto& shown : boxes.shown()) {
        EXPECT_NE(shown.text.find("全部信息显示"), std::string::npos);
        EXPECT_EQ(shown.caption, "错误操作:");
    }
    EXPECT_EQ(editForm(), nullptr);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 0}));
}

// Saving an edit of a unit deleted meanwhile loses nothing: the user is told,
// every entry stays, and one more press adds the entries as a new unit.
TEST_F(RecordFormTest, AnEditOfADeletedUnitCanBeAddedAsNew) {
    makeUnits(2);
    openWithForms();
    select(1);
    press(MainWindow::kEdit);
    RecordForm& form = *editForm();
    form.writeField(3, "改过的名称");
    {
        records::Connection other;  // another program deletes the unit
        ASSERT_TRUE(other.open(path_));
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
TEST_F(RecordFormTest, AValueTooLongForItsColumnIsNamed) {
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

// Two programs edit one unit: the second save shows what the first stored
// and lets the user choose; nothing is lost on either side. (Saving over
// their change, the Yes answer, is covered with the store's own tests.)
TEST_F(RecordFormTest, AUnitChangedByAnotherProgramIsNotOverwrittenUnasked) {
    makeUnits(1);
    openWithForms();
    select(0);
    press(MainWindow::kEdit);
    RecordForm& form = *editForm();
    form.writeField(3, "我的名称");
    auto theirs = unit("单位1");
    theirs[7] = "新电话";
    {
        records::Connection other;
        ASSERT_TRUE(other.open(path_));
        ASSERT_EQ(other.execute(records::updateStatement(theirs, 1)), 1);
    }
    {
        MessageBoxes boxes({IDCANCEL});
        click(form.control(RecordForm::kAction));
        ASSERT_EQ(boxes.shown().size(), 1u);
        const std::string& shown = boxes.shown()[0].text;
        EXPECT_NE(shown.find("法定代表人联系电话\r\n    现在是：新电话\r\n    您填的：单位1-8"), std::string::npos) << shown;
        EXPECT_EQ(boxes.shown()[0].style, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONWARNING));
        EXPECT_EQ(stored(1), theirs);
        EXPECT_EQ(form.readField(3), "我的名称");
        EXPECT_EQ(form.readField(8), "单位1-8") << "cancel keeps every entry";
    }
    {
        MessageBoxes boxes({IDNO});  // take their change into the form
        click(form.control(RecordForm::kAction));
        ASSERT_TRUE(form.exists());
        EXPECT_EQ(form.readField(8), "新电话");
        EXPECT_EQ(form.readField(3), "我的名称") << "the user's own change stays";
    }
    click(form.control(RecordForm::kAction));  // no conflict left
    EXPECT_FALSE(form.exists());
    auto both = theirs;
    both[2] = "我的名称";
    EXPECT_EQ(stored(1), both);
    EXPECT_EQ(rowTexts(0), both);
}
