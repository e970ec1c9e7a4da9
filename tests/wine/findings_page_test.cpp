// The record form's findings page: the findings follow what the user
// types into text boxes and choice boxes, each names its field, choosing
// one (a double-click, or Enter) goes to that field; the office's figures
// set from the page's button are used at once; a finding never stops a save.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "record_form_fixture.h"
#include "figures_typed.h"
#include "ui/checks/figure_store.h"

using namespace testing_support;
using forms::FindingsPage;
using forms::RecordForm;
using ui::MainWindow;

namespace {

// The user types `keys` (ASCII) into a text box or a choice box's text field.
void typeInto(HWND control, const std::string& keys) {
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    HWND edit = GetComboBoxInfo(control, &parts) && parts.hwndItem ? parts.hwndItem : control;
    SetFocus(edit);
    for (char c : keys) SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
}

std::string cellOf(HWND list, int row, int column) {
    char buf[512] = {};
    ListView_GetItemText(list, row, column, buf, sizeof buf);
    return buf;
}

void doubleClick(HWND list, int row) {
    RECT item;
    ListView_GetItemRect(list, row, &item, LVIR_LABEL);
    const LPARAM at = MAKELPARAM(item.left + 4, (item.top + item.bottom) / 2);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, 0, at);
    SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, 0, at);
}

bool focusIn(HWND control) { return GetFocus() == control || IsChild(control, GetFocus()); }

}  // namespace

TEST_F(RecordFormTest, FindingsFollowTheTypingAndLeadToTheirFields) {
    makeUnits(0);
    openWithForms();
    press(MainWindow::kAdd);
    RecordForm& form = *addForm();
    HWND list = form.findings().list();
    const auto button = [&] { return text(form.control(FindingsPage::kShow)); };
    EXPECT_EQ(TabCtrl_GetItemCount(form.control(RecordForm::kTab)), 3) << "the findings have a button, not a tab";
    EXPECT_EQ(button(), "检查结果（无）");
    EXPECT_EQ(ui::tooltips::textOf(form.control(FindingsPage::kShow)),
              "按现在填写的内容检查发现的问题，随填写即时更新；检查不影响保存.");
    EXPECT_EQ(text(form.control(FindingsPage::kNote)), "按现在填写的内容，没有发现问题。");
    EXPECT_EQ(form.control(FindingsPage::kSettings), nullptr) << "no settings window offered";

    typeInto(form.fieldControl(27), "abc");  // 从业人员总数, page 2
    typeInto(form.fieldControl(63), "N");    // 每月是否按时足额发放工资, page 3, a choice box
    ASSERT_TRUE(pumpUntil([&] { return button() == "检查结果（2）"; })) << button();
    ASSERT_EQ(ListView_GetItemCount(list), 2);
    EXPECT_EQ(cellOf(list, 0, 0), "疑似违法");
    EXPECT_EQ(cellOf(list, 0, 1), "每月是否按时足额发放工资：N");
    EXPECT_EQ(cellOf(list, 0, 2), "未按月按时足额发放工资");
    EXPECT_EQ(cellOf(list, 1, 0), "提示");
    EXPECT_EQ(cellOf(list, 1, 1), "从业人员总数：abc");
    EXPECT_EQ(text(form.control(FindingsPage::kNote)), "按现在填写的内容发现 2 个问题。双击一条，转到它的字段。");
    EXPECT_EQ(text(form.control(FindingsPage::kDetail)),
              "未设置月最低工资标准，B3 未检查；未设置小时最低工资标准，B4 未检查；未设置残疾人就业比例，C1 未检查");

    // The button shows the page; the page's tab strip then shows no page's tab as chosen.
    click(form.control(FindingsPage::kShow));
    EXPECT_EQ(form.shownPage(), RecordForm::kFindingsPage);
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_FALSE(IsWindowVisible(form.fieldControl(1)));
    EXPECT_EQ(TabCtrl_GetCurSel(form.control(RecordForm::kTab)), -1);
    EXPECT_TRUE(focusIn(list));
    // A double-click on a finding goes to its field's page and into the field;
    // the finding selected shows whole under the list.
    doubleClick(list, 0);
    EXPECT_EQ(text(form.control(FindingsPage::kDetail)),
              "疑似违法：未按月按时足额发放工资\r\n字段：每月是否按时足额发放工资：N\r\n依据：劳动法 第五十条；工资支付暂行规定 第七条");
    EXPECT_EQ(form.shownPage(), 3);
    EXPECT_TRUE(focusIn(form.fieldControl(63)));
    // Enter on one does the same.
    form.showPage(RecordForm::kFindingsPage);
    SetFocus(list);
    ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    pressKeys(list, {VK_RETURN});
    EXPECT_EQ(form.shownPage(), 2);
    EXPECT_TRUE(focusIn(form.fieldControl(27)));

    // Put right, the finding goes.
    SetWindowTextA(form.fieldControl(27), "30");
    ASSERT_TRUE(pumpUntil([&] { return button() == "检查结果（1）"; }));

    // The findings never stop a save: what was typed is stored.
    for (int n = 1; n <= 3; ++n) form.writeField(n, "甲" + std::to_string(n));
    MessageBoxes boxes;
    click(form.control(RecordForm::kAction));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(form.exists());
    ASSERT_EQ(rowsShown(), 1);
    EXPECT_EQ(cell(0, 62), "N");
}

TEST_F(RecordFormTest, FiguresSetFromThePageAreUsedAtOnce) {
    makeUnits(0);
    const std::string settings = dir_ + "\\zir_set.ini";
    checks::RegionalFigures figures;
    openWithForms({[&] { return figures; },
                   [&](HWND owner) {
                       if (!checks_ui::runFiguresWindow(settings, owner)) return;
                       figures = checks_ui::loadFigures(settings);
                       forms_->recheck();
                   }});
    press(MainWindow::kAdd);
    RecordForm& form = *addForm();
    form.writeField(61, "2000");  // 最底月工资: not checked without the office's monthly figure
    pump(400);
    EXPECT_EQ(text(form.control(FindingsPage::kShow)), "检查结果（无）");
    ASSERT_TRUE(form.control(FindingsPage::kSettings));
    EXPECT_EQ(ui::tooltips::textOf(form.control(FindingsPage::kSettings)),
              "设置本地区的最低工资标准和残疾人就业比例；设置后这些检查才进行.");
    FiguresTyped figuresWindow("2690");
    form.showPage(RecordForm::kFindingsPage);
    click(form.control(FindingsPage::kSettings));
    EXPECT_TRUE(figuresWindow.typed());
    EXPECT_EQ(text(form.control(FindingsPage::kShow)), "检查结果（1）") << "checked again at once";
    EXPECT_EQ(cellOf(form.findings().list(), 0, 2), "最低月工资低于当地月最低工资标准");
    DeleteFileA(settings.c_str());
}
