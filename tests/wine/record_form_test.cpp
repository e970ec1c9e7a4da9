// The add form and the edit form over a real main window and database:
// their layout as built from the tables, their pages, their required fields
// and how each opens.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "base/scoped.h"
#include "record_form_fixture.h"

using namespace testing_support;
using forms::RecordForm;
using ui::MainWindow;

namespace {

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
    EXPECT_EQ(toolCount(), toolsBefore + 70 + 1) << "the help texts and the findings' button";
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
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(pageTitle(*c.form, p), c.texts.pageTitles[static_cast<std::size_t>(p - 1)]);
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

// The keyboard turns the pages, round: Ctrl+Tab and Ctrl+PageDown forward,
// Ctrl+Shift+Tab and Ctrl+PageUp back, from any field (the remark box too);
// typing goes on in the first field of the page, or in the list of the
// findings. Esc closes the form.
TEST_F(RecordFormTest, KeysTurnThePagesAndEscCloses) {
    makeUnits(0);
    openWithForms();
    press(MainWindow::kAdd);
    RecordForm& form = *addForm();
    const struct {
        std::vector<WORD> keys;
        int page, firstField;  // 0: the findings' list
    } steps[] = {
        {{VK_CONTROL, VK_TAB}, 2, 27},          {{VK_CONTROL, VK_NEXT}, 3, 51},
        {{VK_CONTROL, VK_NEXT}, 4, 0},          {{VK_CONTROL, VK_NEXT}, 1, 1},
        {{VK_CONTROL, VK_PRIOR}, 4, 0},         {{VK_CONTROL, VK_SHIFT, VK_TAB}, 3, 51},
        {{VK_CONTROL, VK_SHIFT, VK_TAB}, 2, 27}, {{VK_CONTROL, VK_TAB}, 3, 51},
    };
    MessageBoxes boxes;
    for (const auto& step : steps) {
        pressKeys(GetFocus(), step.keys);
        EXPECT_EQ(form.shownPage(), step.page) << step.keys.back();
        HWND first = step.firstField ? form.fieldControl(step.firstField) : form.findings().list();
        EXPECT_TRUE(GetFocus() == first || IsChild(first, GetFocus())) << step.page;
    }
    pressKeys(form.fieldControl(71), {VK_CONTROL, VK_TAB});
    EXPECT_EQ(form.shownPage(), RecordForm::kFindingsPage) << "from the remark box";
    pressKeys(form.fieldControl(2), {VK_ESCAPE});
    EXPECT_FALSE(form.exists()) << "nothing typed: closed without a question";
    EXPECT_TRUE(boxes.shown().empty());
}

// Closing a form whose entries differ from what it started with asks first
// (Esc or the close box alike), No being the default; only Yes loses them.
TEST_F(RecordFormTest, ClosingAChangedFormAsksBeforeDiscarding) {
    makeUnits(1);
    openWithForms();
    const std::string asked = "您填写的信息还没有保存到数据库，关闭窗口会丢失这些内容。\r\n\r\n确定不保存就关闭吗？";
    press(MainWindow::kAdd);
    RecordForm& add = *addForm();
    add.writeField(5, "刚填的");
    {
        MessageBoxes boxes({IDNO});
        pressKeys(add.fieldControl(5), {VK_ESCAPE});
        ASSERT_TRUE(boxes.showedOne(asked, "提示", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        ASSERT_TRUE(add.exists());
        EXPECT_EQ(add.readField(5), "刚填的");
    }
    {
        MessageBoxes boxes({IDYES});
        SendMessageA(add.hwnd(), WM_CLOSE, 0, 0);
        EXPECT_EQ(boxes.shown().size(), 1u);
        EXPECT_FALSE(add.exists());
    }
    // The edit form starts from the unit as listed: unchanged, or changed back, it closes unasked.
    select(0);
    press(MainWindow::kEdit);
    RecordForm* edit = editForm();
    MessageBoxes boxes({IDNO});
    edit->writeField(8, "新电话");
    SendMessageA(edit->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(boxes.shown().size(), 1u);
    ASSERT_TRUE(edit->exists());
    edit->writeField(8, taggedUnit("单位1")[7]);
    SendMessageA(edit->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(edit->exists());
    EXPECT_EQ(boxes.shown().size(), 1u);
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
    ASSERT_TRUE(boxes.showedOne("   请填写完整资料！", "出错了", MB_ICONERROR));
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
