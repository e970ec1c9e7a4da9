// The keyword search in the main window, and what happens when the window
// is used while a search is still listing its rows.
#include <gtest/gtest.h>

#include "main_window_fixture.h"

using namespace testing_support;
using ui::MainWindow;

TEST_F(MainWindowTest, SearchFindsEveryFieldAndTheRecordNumber) {
    auto a = taggedUnit("甲"), b = taggedUnit("乙"), c = taggedUnit("丙");
    b[70] = "备注含[备]与o'k";
    c[6] = "张三";  // field 7, written in brackets in the statement
    c[50] = "达标率100%";
    makeDatabase({a, b, c, taggedUnit("丁")});
    open();
    const struct {
        const char* keyword;
        std::vector<int> found;
    } cases[] = {
        {"[备]", {2}},
        {"[", {2}},  // taken as typed, not as the start of a list
        {"%", {3}},  // nor as a wildcard
        {"o'k", {2}},
        {"张三", {3}},
        {"-39", {1, 2, 3, 4}},
        {"4", {1, 2, 3, 4}},  // "...-4" is in every unit
        {"丁-71", {4}},
    };
    MessageBoxes boxes;
    for (const auto& k : cases) {
        SetWindowTextA(control(MainWindow::kSearchBox), k.keyword);
        press(MainWindow::kSearch);
        EXPECT_EQ(numbers(), k.found) << k.keyword;
        EXPECT_EQ(rowsShown(), static_cast<int>(k.found.size()));
    }
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(text(control(MainWindow::kCount)), "数据库总量：4条数据") << "a search leaves the count alone";
    // Result rows work like listed ones: the record number comes from the row.
    SetWindowTextA(control(MainWindow::kSearchBox), "张三");
    press(MainWindow::kSearch);
    select(0);
    press(MainWindow::kEdit);
    EXPECT_EQ(edited_.number, 3);
    EXPECT_EQ(window_->list().itemValue(0), 3);
}

TEST_F(MainWindowTest, SearchMessagesAndTheClearingClick) {
    makeUnits(2);
    open();
    MessageBoxes boxes;
    HWND box = control(MainWindow::kSearchBox);
    // The prompt itself is searched for when left standing.
    press(MainWindow::kSearch);
    ASSERT_TRUE(
        boxes.showedOne("对不起！没有在数据库中找到 [在此输入关键字：（可模糊查询）] 的记录！", "错 误:", MB_ICONWARNING));
    EXPECT_EQ(rowsShown(), 0);
    // A left click always empties the box.
    SetWindowTextA(box, "单位");
    SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(text(box), "");
    SetFocus(control(MainWindow::kHide));
    press(MainWindow::kSearch);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(isBox(boxes.shown()[1], "请输入查询条件！", "错误", MB_ICONINFORMATION));
    EXPECT_EQ(GetFocus(), box);
    // Blanks are a keyword like any other.
    SetWindowTextA(box, "   ");
    press(MainWindow::kSearch);
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[2].text, "对不起！没有在数据库中找到 [   ] 的记录！");
}

namespace {

// The system's own message box, measured once it shows, then answered.
RECT realBox{};
void CALLBACK lookForTheBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND h = systemBox();
    if (!h) return;
    GetWindowRect(h, &realBox);
    PostMessageA(h, WM_COMMAND, IDOK, 0);
}
int WINAPI realMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, lookForTheBox);
    const int answer = MessageBoxA(owner, text, caption, style);
    KillTimer(nullptr, timer);
    return answer;
}

}  // namespace

// A keyword of any length: the not-found box shows its first hundred
// characters (a double-byte one never cut in two) and stays on the screen.
TEST_F(MainWindowTest, NotFoundBoxForAVeryLongKeywordStaysOnTheScreen) {
    makeUnits(2);
    open();
    std::string keyword = "a";
    for (int i = 0; i < 4499; ++i) keyword += "无";
    keyword += "b";
    ASSERT_EQ(keyword.size(), 9000u);
    std::string shown = "a";
    for (int i = 0; i < 99; ++i) shown += "无";
    SetWindowTextA(control(MainWindow::kSearchBox), keyword.c_str());
    {
        MessageBoxes boxes;
        press(MainWindow::kSearch);
        ASSERT_TRUE(
            boxes.showedOne("对不起！没有在数据库中找到 [" + shown + "…] 的记录！", "错 误:", MB_ICONWARNING));
    }
    const std::string kept = text(control(MainWindow::kSearchBox));
    EXPECT_TRUE(kept == keyword) << "the box keeps the whole keyword: " << kept.size() << " bytes";
    EXPECT_EQ(rowsShown(), 0);

    realBox = RECT{};
    const ui::MessageBoxFunction before = ui::setMessageBoxFunction(&realMessageBox);
    press(MainWindow::kSearch);
    ui::setMessageBoxFunction(before);
    ASSERT_GT(realBox.bottom, realBox.top) << "the box was shown";
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_LE(realBox.bottom - realBox.top, work.bottom - work.top);
    EXPECT_LE(realBox.right - realBox.left, work.right - work.left);
}

// While a search lists its rows the window keeps working; whatever lists
// rows in the meantime stops the search, and the list never mixes two listings.
TEST_F(MainWindowTest, FullListingDuringASearchStopsIt) {
    makeUnits(300);
    open();
    MessageBoxes boxes;
    SetWindowTextA(control(MainWindow::kSearchBox), "单位1");  // 1, 10..19, 100..199: 111 units
    soon(this, [this] { press(MainWindow::kShowAll); });
    press(MainWindow::kSearch);
    EXPECT_GT(rowsWhenActed(), 0);
    EXPECT_LT(rowsWhenActed(), 111);
    std::vector<int> all;
    for (int i = 1; i <= 300; ++i) all.push_back(i);
    EXPECT_EQ(numbers(), all);
    EXPECT_EQ(rowsShown(), 300);
    EXPECT_EQ(cell(299, 0), "单位300-1");
    EXPECT_TRUE(boxes.shown().empty());
}

// However seldom the list hears of a search's rows while they come in, it
// shows every one of them at the end.
TEST_F(MainWindowTest, ASearchShowsAllItsRows) {
    makeUnits(300);
    open();
    MessageBoxes boxes;
    SetWindowTextA(control(MainWindow::kSearchBox), "单位1");
    press(MainWindow::kSearch);
    EXPECT_EQ(rowsShown(), 111);
    EXPECT_EQ(window_->list().rowCount(), 111);
    EXPECT_EQ(cell(110, 0), "单位199-1");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MainWindowTest, SecondSearchDuringASearchReplacesIt) {
    makeUnits(40);
    open();
    MessageBoxes boxes;
    SetWindowTextA(control(MainWindow::kSearchBox), "单位");
    soon(this, [this] {
        SetWindowTextA(control(MainWindow::kSearchBox), "单位7-");
        press(MainWindow::kSearch);
    });
    press(MainWindow::kSearch);
    EXPECT_GT(rowsWhenActed(), 0);
    EXPECT_LT(rowsWhenActed(), 40);
    EXPECT_EQ(numbers(), (std::vector<int>{7}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MainWindowTest, DeleteDuringASearch) {
    makeUnits(40);
    open();
    MessageBoxes boxes({IDYES});
    SetWindowTextA(control(MainWindow::kSearchBox), "单位");
    soon(this, [this] {
        select(0);
        press(MainWindow::kDelete);
    });
    press(MainWindow::kSearch);
    EXPECT_GT(rowsWhenActed(), 0);
    EXPECT_LT(rowsWhenActed(), 40);
    EXPECT_EQ(window_->list().rowCount(), 39);
    EXPECT_EQ(numbers().front(), 2);
    EXPECT_EQ(text(control(MainWindow::kCount)), "数据库总量：39条数据");
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(MainWindowTest, ClosingTheWindowDuringASearchEndsIt) {
    makeUnits(40);
    open();
    MessageBoxes boxes;
    SetWindowTextA(control(MainWindow::kSearchBox), "单位");
    soon(this, [this] { SendMessageA(window_->hwnd(), WM_CLOSE, 0, 0); });
    press(MainWindow::kSearch);
    EXPECT_GT(rowsWhenActed(), 0);
    EXPECT_LT(rowsWhenActed(), 40);
    EXPECT_FALSE(window_->exists());
    EXPECT_FALSE(window_->database().isOpen());
    EXPECT_TRUE(boxes.shown().empty());
}
