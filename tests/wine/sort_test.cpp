// Sorting the record list by a click on a column header, and the commands
// that take a row index acting on the unit shown there afterwards.
#include <gtest/gtest.h>

#include "main_window_fixture.h"

using namespace testing_support;
using ui::MainWindow;

namespace {

constexpr int kName = 2;    // field 3, 单位名称
constexpr int kStaff = 26;  // field 27, 从业人员总数

class SortTest : public MainWindowTest {
public:
    // Five units: names and staff counts chosen so that each column's order
    // differs from the database's.
    void makeFive() {
        const char* names[] = {"中原", "啊", "北方", "", "北"};
        const char* staff[] = {"30", "4", "", "12.5", "-1"};
        std::vector<records::UnitTexts> units;
        for (int i = 0; i < 5; ++i) {
            units.push_back(taggedUnit("单位" + std::to_string(i + 1)));
            units.back()[kName] = names[i];
            units.back()[kStaff] = staff[i];
        }
        makeDatabase(units);
    }

    HWND header() { return ListView_GetHeader(control(MainWindow::kList)); }

    // A real click on the header: the list scrolled to the column, as the
    // user would, then button down and up over the column's title.
    void clickHeader(int column) {
        HWND list = control(MainWindow::kList);
        RECT r{};
        Header_GetItemRect(header(), column, &r);
        ListView_Scroll(list, r.left - GetScrollPos(list, SB_HORZ), 0);
        Header_GetItemRect(header(), column, &r);
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessageA(header(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(header(), WM_LBUTTONUP, 0, at);
    }

    // The columns that show a sort arrow, with 'u' (up) or 'd' (down).
    std::string arrows() {
        std::string out;
        for (int k = 0; k < Header_GetItemCount(header()); ++k) {
            HDITEMA item{};
            item.mask = HDI_FORMAT;
            Header_GetItem(header(), k, &item);
            if (item.fmt & HDF_SORTUP) out += std::to_string(k) + "u";
            if (item.fmt & HDF_SORTDOWN) out += std::to_string(k) + "d";
        }
        return out;
    }

    int selectedUnit() { return window_->list().itemValue(window_->list().selection()); }
};

}  // namespace

TEST_F(SortTest, HeaderClickSortsAndASecondClickReverses) {
    makeFive();
    open();
    const struct {
        int column;
        std::vector<int> units;
        const char* arrows;
    } clicks[] = {
        {kStaff, {5, 2, 4, 1, 3}, "26u"},  // -1, 4, 12.5, 30, then the empty cell
        {kStaff, {1, 4, 2, 5, 3}, "26d"},  // the empty cell stays last
        {kName, {2, 5, 3, 1, 4}, "2u"},    // 啊 < 北 < 北方 < 中原, then the empty name
        {kName, {1, 3, 5, 2, 4}, "2d"},
        {kStaff, {5, 2, 4, 1, 3}, "26u"},  // another column starts ascending
    };
    for (const auto& c : clicks) {
        clickHeader(c.column);
        EXPECT_EQ(numbers(), c.units) << c.column;
        EXPECT_EQ(arrows(), c.arrows);
    }
    // The view shows the rows as sorted, each with its own cells.
    EXPECT_EQ(cell(0, kStaff), "-1");
    EXPECT_EQ(cell(0, 0), "单位5-1");
    EXPECT_EQ(cell(4, kStaff), "");
    EXPECT_EQ(cell(4, 70), "单位3-71");

    // A new listing or search shows the database's order and no arrow.
    press(MainWindow::kShowAll);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(arrows(), "");
    clickHeader(kName);
    SetWindowTextA(control(MainWindow::kSearchBox), "北");
    press(MainWindow::kSearch);
    EXPECT_EQ(numbers(), (std::vector<int>{3, 5}));
    EXPECT_EQ(arrows(), "");
}

// The edit form is where the lead's record form opens; here it stores a
// remark for the record number of the unit it is handed, as the form's save does.
TEST_F(SortTest, SelectionAndEditFollowTheUnit) {
    makeFive();
    ui::MainWindow::Actions actions;
    actions.openEditForm = [this](const records::Unit& unit) {
        ++editOpened_;
        edited_ = unit;
        window_->database().execute("update 单位信息 set 备注='改过' where 编号=" + std::to_string(unit.number));
    };
    open(std::move(actions));
    select(0);  // unit 1
    press(MainWindow::kEdit);
    EXPECT_EQ(edited_.number, 1);
    clickHeader(kName);
    EXPECT_EQ(window_->list().selection(), 3);
    EXPECT_EQ(selectedUnit(), 1);
    clickHeader(kStaff);
    clickHeader(kStaff);  // 30, 12.5, 4, -1, empty
    EXPECT_EQ(window_->list().selection(), 0);
    EXPECT_EQ(selectedUnit(), 1);

    // Edit and double-click act on the unit shown in the row.
    select(3);  // unit 5
    press(MainWindow::kEdit);
    EXPECT_EQ(edited_.number, 5);
    select(2);  // unit 2
    RECT r{};
    ListView_GetItemRect(control(MainWindow::kList), 2, &r, LVIR_BOUNDS);
    SendMessageA(control(MainWindow::kList), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(r.left + 40, (r.top + r.bottom) / 2));
    EXPECT_EQ(edited_.number, 2);
    EXPECT_EQ(editOpened_, 3);

    press(MainWindow::kShowAll);
    const char* remarks[] = {"改过", "改过", "单位3-71", "单位4-71", "改过"};
    for (int row = 0; row < 5; ++row) EXPECT_EQ(cell(row, 70), remarks[row]) << "unit " << row + 1;
}

TEST_F(SortTest, SearchThenSortThenDeleteDeletesTheChosenUnit) {
    makeFive();
    open();
    MessageBoxes boxes({IDYES});
    SetWindowTextA(control(MainWindow::kSearchBox), "北");
    press(MainWindow::kSearch);
    EXPECT_EQ(numbers(), (std::vector<int>{3, 5}));
    clickHeader(kName);  // 北 (unit 5) before 北方 (unit 3)
    EXPECT_EQ(numbers(), (std::vector<int>{5, 3}));
    select(1);
    press(MainWindow::kDelete);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(text(control(MainWindow::kCount)), "数据库总量：4条数据");
}

// A click while a search still lists its rows sorts what has come; the rows
// that come after it take their places when the search ends.
TEST_F(SortTest, ClickDuringASearchSortsTheWholeResult) {
    makeUnits(40);
    open();
    MessageBoxes boxes;
    SetWindowTextA(control(MainWindow::kSearchBox), "单位");
    soon(this, [this] {
        clickHeader(0);
        clickHeader(0);
    });
    press(MainWindow::kSearch);
    EXPECT_GT(rowsWhenActed(), 0);
    EXPECT_LT(rowsWhenActed(), 40);
    // Descending by bytes: 单位9-1, 单位8-1, ..., 单位40-1, 单位4-1, ...
    std::vector<std::string> names;
    for (int i = 1; i <= 40; ++i) names.push_back("单位" + std::to_string(i) + "-1");
    std::sort(names.begin(), names.end(), std::greater<>());
    std::vector<std::string> shown;
    for (int r = 0; r < rowsShown(); ++r) shown.push_back(cell(r, 0));
    EXPECT_EQ(shown, names);
    EXPECT_EQ(arrows(), "0d");
    EXPECT_TRUE(boxes.shown().empty());
}
