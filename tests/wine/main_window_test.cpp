// The main window on a real database (through Wine's ODBC and the stand-in
// driver), driven with real messages: layout, listing, delete, commands,
// notification area, clock, shortcut and pop-up menu.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>

#include "base/scoped.h"
#include "main_window_fixture.h"
#include "records/connection.h"
#include "ui/common/tooltips.h"
#include "ui/main/desktop_shortcut.h"

using namespace testing_support;
using ui::MainWindow;

namespace {

std::vector<std::string> menuTexts;

// Runs inside the pop-up menu's own loop: read the menu, then close it.
void CALLBACK readAndCloseMenu(HWND, UINT, UINT_PTR id, DWORD) {
    HWND menuWindow = FindWindowA("#32768", nullptr);
    if (!menuWindow) return;
    KillTimer(nullptr, id);
    HMENU m = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(m); ++i) {
        char buf[64] = {};
        GetMenuStringA(m, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
        menuTexts.push_back(buf);
    }
    EndMenu();
}

}  // namespace

namespace {

// Frame metrics of the session, put back when the scope ends.
class FrameMetrics {
public:
    FrameMetrics() {
        saved_.cbSize = sizeof saved_;
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof saved_, &saved_, 0);
    }
    ~FrameMetrics() { SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof saved_, &saved_, 0); }
    FrameMetrics(const FrameMetrics&) = delete;
    FrameMetrics& operator=(const FrameMetrics&) = delete;
    int captionHeight() const { return saved_.iCaptionHeight; }
    void setCaptionHeight(int height) {
        NONCLIENTMETRICSA m = saved_;
        m.iCaptionHeight = height;
        SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof m, &m, 0);
    }

private:
    NONCLIENTMETRICSA saved_{};
};

}  // namespace

// Whatever the title bar's height, the status bar keeps its size at the
// bottom edge of the client area, below the search box and the buttons;
// a title bar too tall for that makes the window taller.
TEST_F(MainWindowTest, StatusBarShowsWholeUnderAnyFrame) {
    makeUnits(0);
    FrameMetrics metrics;
    const int captions[] = {metrics.captionHeight(), 18, 40, 80};
    for (int caption : captions) {
        metrics.setCaptionHeight(caption);
        open();
        const std::string what = "title bar of " + std::to_string(caption) + " pixels";
        RECT outer, client, bar;
        GetWindowRect(window_->hwnd(), &outer);
        GetClientRect(window_->hwnd(), &client);
        GetWindowRect(control(MainWindow::kStatusBar), &bar);
        MapWindowPoints(nullptr, window_->hwnd(), reinterpret_cast<POINT*>(&bar), 2);
        EXPECT_EQ(outer.right - outer.left, 972) << what;
        EXPECT_GE(outer.bottom - outer.top, 603) << what;
        EXPECT_EQ(bar.left, 0) << what;
        EXPECT_EQ(bar.bottom, client.bottom) << what;
        EXPECT_EQ(bar.right - bar.left, std::min<LONG>(879, client.right)) << what;
        EXPECT_EQ(bar.bottom - bar.top, 20) << what;
        EXPECT_GE(bar.top, 548) << what << ": below the search box and the buttons";
        if (client.bottom > 548 + 20) {
            EXPECT_EQ(outer.bottom - outer.top, 603) << what << ": no taller than it must";
        }
        window_.reset();
    }
}

TEST_F(MainWindowTest, WindowAndControlsAsLaidOut) {
    makeUnits(0);
    open();
    RECT rc;
    GetWindowRect(window_->hwnd(), &rc);
    EXPECT_EQ(rc.left, 50);
    EXPECT_EQ(rc.top, 50);
    EXPECT_EQ(rc.right - rc.left, 972);
    EXPECT_EQ(rc.bottom - rc.top, 603);
    EXPECT_EQ(text(window_->hwnd()), " zev人力资源和社会保障局 - vo管理工作信息采集系统                 [vu科技公司编制]");
    const struct {
        int id;
        const char* text;
        int x, y, w, h;  // relative to the window's client area
        const char* tip;
    } expected[] = {
        {MainWindow::kAdd, "录入单位信息", 1, 111, 168, 35, "增加新的单位信息数据."},
        {MainWindow::kEdit, "编辑单位信息", 1, 147, 168, 35, "修改选中的单位信息数据."},
        {MainWindow::kDelete, "删除单位信息", 1, 183, 168, 35, "删除选中的单位信息数据."},
        {MainWindow::kShowAll, "全部信息显示", 1, 219, 168, 35, "显示全部数据库单位信息."},
        {MainWindow::kAttention, "需关注单位", 1, 255, 168, 35,
         "只列出检查发现问题的单位，问题多的在前；“全部信息显示”再列出全部单位."},
        {MainWindow::kStatistics, "统计图表", 1, 291, 168, 35, "统计列表中现在的单位并画出图表；先查询，就只统计查到的单位."},
        {MainWindow::kTransfer, "数据库上传下载", 1, 410, 168, 35, "上传或下载数据库文件."},
        {MainWindow::kPrint, "打印信息", 0, 446, 168, 35, "打印选中的单位信息数据."},
        {MainWindow::kPassword, "修改登录密码", 0, 482, 168, 35, "修改软件的登录密码."},
        {MainWindow::kList, "", 174, 82, 788, 435, ""},
        {MainWindow::kCount, "数据库总量：0条数据", 2, 525, 171, 22, ""},
        {MainWindow::kSearchBox, "在此输入关键字：（可模糊查询）", 390, 524, 208, 24, ""},
        {MainWindow::kSearch, "查询", 613, 524, 147, 23, "按条件查询数据库资料."},
        {MainWindow::kHide, "隐藏到任务栏", 782, 524, 88, 23, ""},
        {MainWindow::kAnnouncement, "监察大队公告", 873, 524, 82, 23, ""},
        {MainWindow::kBannerTitle, "zev劳动保障vo管理工作信息采集系统", 116, 15, 736, 41, ""},
        {MainWindow::kSidebarHeaderText, "数 据 库 管 理", 50, 89, 100, 16, ""},
    };
    for (const auto& e : expected) {
        HWND h = control(e.id);
        ASSERT_TRUE(h) << e.text;
        EXPECT_EQ(text(h), e.text);
        RECT r;
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, window_->hwnd(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, e.x) << e.text;
        EXPECT_EQ(r.top, e.y) << e.text;
        EXPECT_EQ(r.right - r.left, e.w) << e.text;
        EXPECT_EQ(r.bottom - r.top, e.h) << e.text;
        EXPECT_EQ(ui::tooltips::textOf(h), e.tip) << e.text;
    }
    // The status bar: StatusBarShowsWholeUnderAnyFrame.
    // The 71 columns with their headers and widths.
    HWND header = ListView_GetHeader(control(MainWindow::kList));
    ASSERT_EQ(Header_GetItemCount(header), 71);
    for (int k = 0; k < 71; ++k) {
        char buf[128] = {};
        LVCOLUMNA c{};
        c.mask = LVCF_TEXT | LVCF_WIDTH;
        c.pszText = buf;
        c.cchTextMax = sizeof buf;
        SendMessageA(control(MainWindow::kList), LVM_GETCOLUMNA, k, reinterpret_cast<LPARAM>(&c));
        EXPECT_STREQ(buf, records::kFields[k].header);
        EXPECT_EQ(c.cx, records::kFields[k].width);
    }
}

TEST_F(MainWindowTest, FullListingShowsUnitsInOrderWithTheirNumbers) {
    std::vector<records::UnitTexts> units;
    for (int i = 1; i <= 12; ++i) units.push_back(taggedUnit("单位" + std::to_string(i)));
    units[4] = records::UnitTexts{};  // a unit of 71 empty fields is a unit too
    makeDatabase(units, {"delete from 单位信息 where 编号=2"});
    open();
    EXPECT_EQ(text(control(MainWindow::kCount)), "数据库总量：11条数据");
    ASSERT_EQ(rowsShown(), 11);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(cell(0, 0), "单位1-1");
    EXPECT_EQ(cell(0, 38), "单位1-39");
    EXPECT_EQ(cell(0, 70), "单位1-71");
    for (int k = 0; k < 71; ++k) EXPECT_EQ(cell(3, k), "") << k;
    EXPECT_EQ(window_->list().itemValue(3), 5);
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = 1;
    SendMessageA(control(MainWindow::kList), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.iImage, ui::RecordList::pictureOf(checks::Level::Information)) << "its figures say no number";
}

// An empty table lists no unit; a database that cannot be opened is never
// shown as one: the warning says why, and every listing says it failed.
TEST_F(MainWindowTest, EmptyTableAndMissingDatabase) {
    makeUnits(0);
    open();
    EXPECT_EQ(text(control(MainWindow::kCount)), "数据库总量：0条数据");
    EXPECT_EQ(rowsShown(), 0);
    window_.reset();
    DeleteFileA(path_.c_str());
    MessageBoxes boxes;
    open();
    ASSERT_TRUE(boxes.showedOne("打开数据库失败！\r\n找不到数据库文件（可能被移走、改名或删除了）。", "警告",
                                MB_ICONWARNING));
    EXPECT_EQ(text(control(MainWindow::kCount)), "");
    boxes.clear();
    press(MainWindow::kShowAll);
    ASSERT_TRUE(boxes.showedOne("没能从数据库读出单位信息，列表现在是空的（这不表示数据库里没有单位信息）。\r\n"
                                "找不到数据库文件（可能被移走、改名或删除了）。",
                                "数据库出错了", MB_ICONERROR));
    EXPECT_EQ(text(control(MainWindow::kCount)), "读取数据库失败！");
    EXPECT_EQ(GetFileAttributesA(path_.c_str()), INVALID_FILE_ATTRIBUTES) << "opening must not create the file";

    window_.reset();
    makeUnits(1);
    connection_ = "Driver={没有这个驱动程序};DBQ=" + path_ + ";";
    boxes.clear();
    open();
    ASSERT_TRUE(boxes.showedOne("打开数据库失败！\r\n这台电脑上没有安装名为“没有这个驱动程序”的ODBC驱动程序。", "警告",
                                MB_ICONWARNING));
}

// The question names the unit, a long name cut short; only Yes deletes,
// and it deletes the unit named, even if the selection moved meanwhile.
TEST_F(MainWindowTest, DeleteAsksFirstAndRelists) {
    auto longName = taggedUnit("单位3"), noName = taggedUnit("单位4");
    longName[2] = "";
    for (int i = 0; i < 70; ++i) longName[2] += "名";
    noName[2] = "";
    makeDatabase({taggedUnit("单位1"), taggedUnit("单位2"), longName, noName});
    open();
    const struct {
        int row;
        std::string unit;
    } asked[] = {
        {1, "单位2-3（编号2）"},
        {2, longName[2].substr(0, 60 * 2) + "…（编号3）"},
        {3, "（未填单位名称）（编号4）"},
    };
    for (const auto& a : asked) {
        MessageBoxes boxes({IDNO});
        select(a.row);
        press(MainWindow::kDelete);
        ASSERT_TRUE(boxes.showedOne("删除无法恢复！\r\n您确定要删除吗？\r\n\r\n单位：" + a.unit, "提示",
                                    MB_YESNO | MB_ICONINFORMATION));
        EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4}));
    }
    MessageBoxes boxes({IDYES});
    MessageBoxes::onShow([this] { select(0); });
    select(1);
    SendMessageA(window_->hwnd(), WM_COMMAND, MainWindow::kMenuDelete, 0);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(text(control(MainWindow::kCount)), "数据库总量：3条数据");
    EXPECT_EQ(window_->list().selection(), -1);
}

// A second click on delete, already in the queue, runs while the question is
// open: it must not ask again nor delete a second unit.
TEST_F(MainWindowTest, DeleteClickedAgainWhileAskingDoesNothing) {
    makeUnits(3);
    open();
    MessageBoxes boxes({IDYES, IDYES});
    MessageBoxes::onShow([this] { press(MainWindow::kDelete); });
    select(1);
    press(MainWindow::kDelete);
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 3}));
}

TEST_F(MainWindowTest, FailedDeleteStillRelists) {
    makeUnits(2);
    open();
    {
        records::Connection other;  // another program takes the table away
        ASSERT_TRUE(other.open(path_));
        ASSERT_EQ(other.execute("drop table 单位信息"), 1);
    }
    MessageBoxes boxes({IDYES});
    select(0);
    press(MainWindow::kDelete);
    ASSERT_EQ(boxes.shown().size(), 2u) << "the delete itself says nothing; the listing after it says it failed";
    EXPECT_NE(boxes.shown()[1].text.find("没能从数据库读出单位信息"), std::string::npos) << boxes.shown()[1].text;
    EXPECT_EQ(rowsShown(), 0) << "the list was filled again";
    EXPECT_EQ(text(control(MainWindow::kCount)), "读取数据库失败！");
}

TEST_F(MainWindowTest, CommandsWithoutSelection) {
    makeUnits(2);
    open();
    MessageBoxes boxes;
    press(MainWindow::kEdit);
    SendMessageA(window_->hwnd(), WM_COMMAND, MainWindow::kMenuEdit, 0);
    press(MainWindow::kDelete);
    // A double-click on empty space below the rows.
    HWND list = control(MainWindow::kList);
    SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(300, 400));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(300, 400));
    ASSERT_EQ(boxes.shown().size(), 4u);
    const char* expected[] = {"请选择一条要操作的信息！", "请选择一条要操作的信息！", "请选择一条要操作的信息！",
                              "请选择一条单位数据记录！"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(isBox(boxes.shown()[i], expected[i], "错误操作:", MB_ICONERROR));
    }
    EXPECT_EQ(editOpened_, 0);
    EXPECT_EQ(numbers().size(), 2u);
}

TEST_F(MainWindowTest, EditHandsOverTheSelectedUnit) {
    makeUnits(3);
    open();
    select(2);
    press(MainWindow::kEdit);
    EXPECT_EQ(edited_.number, 3);
    EXPECT_EQ(edited_.texts, taggedUnit("单位3"));
    EXPECT_EQ(editOpened_, 1);
    select(1);
    SendMessageA(window_->hwnd(), WM_COMMAND, MainWindow::kMenuEdit, 0);
    EXPECT_EQ(edited_.number, 2);
    EXPECT_EQ(editOpened_, 2);
}

TEST_F(MainWindowTest, AboutAndWebSite) {
    makeUnits(0);
    open();
    MessageBoxes boxes;
    SendMessageA(window_->hwnd(), WM_COMMAND, MainWindow::kMenuAbout, 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "作者信息：");
    EXPECT_EQ(boxes.shown()[0].style, static_cast<UINT>(MB_OK));
    EXPECT_NE(boxes.shown()[0].text.find("vu科技公司"), std::string::npos);
    EXPECT_NE(boxes.shown()[0].text.find("vo管理工作信息采集系统"), std::string::npos);
    EXPECT_NE(boxes.shown()[0].text.find("http://www.example.com/"), std::string::npos);
    SendMessageA(window_->hwnd(), WM_COMMAND, MainWindow::kMenuWebSite, 0);
    EXPECT_EQ(ShellCalls::executed, "open|iexplore.exe|http://www.example.com/|" + std::to_string(SW_SHOWNORMAL));
}

TEST_F(MainWindowTest, HideShowsTheTrayIconAndOneClickRestores) {
    makeUnits(1);
    open();
    press(MainWindow::kHide);
    EXPECT_FALSE(IsWindowVisible(window_->hwnd()));
    EXPECT_TRUE(window_->trayIconShown());
    EXPECT_EQ(ShellCalls::notify, (std::vector<DWORD>{NIM_ADD}));
    SendMessageA(window_->hwnd(), MainWindow::kTrayMessage, MainWindow::kTrayIconId, WM_LBUTTONUP);
    EXPECT_TRUE(IsWindowVisible(window_->hwnd()));
    for (LPARAM event : {WM_RBUTTONUP, WM_LBUTTONUP, WM_LBUTTONDBLCLK}) {
        ShellCalls::notify.clear();
        press(MainWindow::kHide);
        SendMessageA(window_->hwnd(), MainWindow::kTrayMessage, MainWindow::kTrayIconId, WM_MOUSEMOVE);
        EXPECT_FALSE(IsWindowVisible(window_->hwnd())) << "moving over the icon restores nothing";
        SendMessageA(window_->hwnd(), MainWindow::kTrayMessage, MainWindow::kTrayIconId, event);
        EXPECT_TRUE(IsWindowVisible(window_->hwnd())) << event;
        EXPECT_FALSE(window_->trayIconShown());
        EXPECT_EQ(ShellCalls::notify, (std::vector<DWORD>{NIM_ADD, NIM_DELETE}));
    }
}

TEST_F(MainWindowTest, ClockShowsTheDateInThePartZero) {
    makeUnits(0);
    open();
    char buf[256] = {};
    SendMessageA(control(MainWindow::kStatusBar), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(buf));
    const std::string shown = buf;
    SYSTEMTIME st;
    GetLocalTime(&st);
    const std::string date = std::to_string(st.wYear) + "年" + std::to_string(st.wMonth) + "月" + std::to_string(st.wDay) + "日";
    EXPECT_EQ(shown.rfind("        当前日期： " + date + "    ", 0), 0u) << shown;
}

TEST_F(MainWindowTest, DesktopShortcutPointsAtTheProgram) {
    makeUnits(0);
    const std::string file = ui::desktopShortcutPath();
    ASSERT_FALSE(file.empty());
    DeleteFileA(file.c_str());
    open();
    base::ComPtr<IShellLinkA> link;
    ASSERT_TRUE(SUCCEEDED(
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.outVoid())));
    base::ComPtr<IPersistFile> persist;
    ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, persist.outVoid())));
    wchar_t wide[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, file.c_str(), -1, wide, MAX_PATH);
    ASSERT_TRUE(SUCCEEDED(persist->Load(wide, STGM_READ)));
    char target[MAX_PATH] = {};
    link->GetPath(target, MAX_PATH, nullptr, 0);
    EXPECT_STRCASEEQ(target, ui::shell::programPath().c_str());
    EXPECT_NE(file.find("vo信息管理.lnk"), std::string::npos);
    // Rewritten at every start.
    window_.reset();
    open();
    EXPECT_NE(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(MainWindowTest, RightClickOverTheListShowsTheCommands) {
    makeUnits(2);
    open();
    EXPECT_EQ(GetMenu(window_->hwnd()), nullptr) << "the menu bar is never shown";
    menuTexts.clear();
    SetTimer(nullptr, 0, 20, readAndCloseMenu);
    HWND list = control(MainWindow::kList);
    PostMessageA(list, WM_RBUTTONUP, 0, MAKELPARAM(30, 30));
    SendMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 30));
    pumpUntil([] { return !menuTexts.empty(); }, 3000);
    EXPECT_EQ(menuTexts, (std::vector<std::string>{"编辑信息", "删除信息", "打印信息", "版权信息", "软件更新", "官方网站",
                                                   "导出到Excel表格...", "只列出需关注单位", "统计图表...",
                                                   "检查标准设置...", "导出检查结果到Excel表格...", "合并同事的数据库...",
                                                   "将所列单位另存为数据库文件..."}));
}
