#include "ui/main/main_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>

#include "base/maker.h"
#include "base/resource_ids.h"
#include "records/sql_text.h"
#include "ui/common/database_failure.h"
#include "ui/common/drawn_controls.h"
#include "ui/common/fonts.h"
#include "ui/common/message_box.h"
#include "ui/common/shell.h"
#include "ui/common/text_lines.h"
#include "ui/common/tooltips.h"
#include "ui/main/clock_text.h"
#include "ui/main/desktop_shortcut.h"
#include "ui/main/export.h"
#include "ui/stats/row_units.h"
#include "units/listing.h"
#include "units/search_listing.h"

namespace ui {

namespace {

using M = MainWindow;

const char kTitle[] = " zev人力资源和社会保障局 - vo管理工作信息采集系统                 [vu科技公司编制]";
const char kSearchPrompt[] = "在此输入关键字：（可模糊查询）";
const char kNoSelection[] = "请选择一条要操作的信息！";
const char kNoRecordChosen[] = "请选择一条单位数据记录！";
const char kWrongUse[] = "错误操作:";
constexpr std::chrono::milliseconds kShowRowsEvery{50};
constexpr std::size_t kKeywordShown = 100;  // characters of the keyword in the not-found box
constexpr std::size_t kNameShown = 60;      // characters of a unit's name in the delete question
constexpr int kNameColumn = 2;              // field 3, the unit's name
const char kListingFailedCount[] = "读取数据库失败！";
const char kListingFailed[] = "没能从数据库读出单位信息，列表现在是空的（这不表示数据库里没有单位信息）。";
const char kDatabaseFailedCaption[] = "数据库出错了";
const char kBusyForBar[] = "主窗口中打开的窗口还没有关闭，请先把它关闭，再点击统计图中的条形。";
const char kNoRecordNumber[] = "这条单位信息还没有记录编号，请先点击“全部信息显示”，再对它操作！";
// The status bar: the clock, then the count of units with findings.
constexpr int kClockPartWidth = 400;

// Runs every time: these run on their own, or keep the window's queue
// turning while they run.
template <void (M::*F)()>
constexpr Command<M> anyTime{F, false};
// Runs once at a time: these show a message box or open a window before
// they are done.
template <void (M::*F)()>
constexpr Command<M> onceAtATime{F, true};

}  // namespace

// Places are relative to the container; containers come before what they hold.
struct MainWindow::Table {
    static constexpr ControlRow<M> controls[] = {
        {{kBanner, Kind::Picture, "", 0, 0, 968, 80}},
        {{kBannerTitle, Kind::TransparentLabel, base::kProgramHeading, 116, 15, 736, 41, kBanner, SS_CENTER}},
        {{kUpdateStatus, Kind::Edit, "", 400, -176, 80, 20, kBanner}},
        {{kSidebar, Kind::Frame, "", 0, 78, 170, 441}},
        {{kSidebarHeader, Kind::Picture, "", 1, 1, 168, 32, kSidebar}},
        {{kSidebarHeaderText, Kind::TransparentLabel, "数 据 库 管 理", 49, 10, 100, 16, kSidebarHeader}},
        {{kAdd, Kind::Button, "录入单位信息", 1, 33, 168, 35, kSidebar}, "增加新的单位信息数据.", onceAtATime<&M::openAddForm>},
        {{kEdit, Kind::Button, "编辑单位信息", 1, 69, 168, 35, kSidebar}, "修改选中的单位信息数据.", onceAtATime<&M::editSelected>},
        {{kDelete, Kind::Button, "删除单位信息", 1, 105, 168, 35, kSidebar}, "删除选中的单位信息数据.", onceAtATime<&M::deleteSelected>},
        {{kShowAll, Kind::Button, "全部信息显示", 1, 141, 168, 35, kSidebar}, "显示全部数据库单位信息.", anyTime<&M::fullListing>},
        {{kTransfer, Kind::Button, "数据库上传下载", 1, 410, 168, 35}, "上传或下载数据库文件.", onceAtATime<&M::openTransferWindow>},
        {{kPrint, Kind::Button, "打印信息", 0, 446, 168, 35}, "打印选中的单位信息数据.", onceAtATime<&M::print>},
        {{kPassword, Kind::Button, "修改登录密码", 0, 482, 168, 35}, "修改软件的登录密码.", onceAtATime<&M::openPasswordWindow>},
        {{kAttention, Kind::Button, "需关注单位", 1, 177, 168, 35, kSidebar},
         "只列出检查发现问题的单位，问题多的在前；“全部信息显示”再列出全部单位.", onceAtATime<&M::showAttention>},
        {{kStatistics, Kind::Button, "统计图表", 1, 213, 168, 35, kSidebar},
         "统计列表中现在的单位并画出图表；先查询，就只统计查到的单位.", anyTime<&M::openStatistics>},
        {{kMerge, Kind::Button, "合并数据库", 1, 249, 168, 35, kSidebar},
         "把同事传来的数据库文件中的单位合并到本单位的数据库.", onceAtATime<&M::openMergeWindow>},
        {{kListFrame, Kind::GroupBox, "", 172, 74, 793, 446}},
        {{kList, Kind::ListView, "", 2, 8, 788, 435, kListFrame, LVS_OWNERDATA}},
        {{kCount, Kind::Label, "", 2, 525, 171, 22, 0, SS_CENTERIMAGE}},
        {{kSearchBox, Kind::Edit, kSearchPrompt, 390, 524, 208, 24}},
        {{kSearch, Kind::Button, "查询", 613, 524, 147, 23}, "按条件查询数据库资料.", anyTime<&M::search>},
        {{kHide, Kind::Button, "隐藏到任务栏", 782, 524, 88, 23}, nullptr, anyTime<&M::hide>},
        {{kAnnouncement, Kind::Button, "监察大队公告", 873, 524, 82, 23}, nullptr, onceAtATime<&M::openAnnouncementWindow>},
        {{kStatusBar, Kind::StatusBar, "", 0, 564, 879, 20}},
    };

    static constexpr MenuRow<M> menu[] = {
        {kMenuEdit, "编辑信息", onceAtATime<&M::editSelected>},
        {kMenuDelete, "删除信息", onceAtATime<&M::deleteSelected>},
        {kMenuPrint, "打印信息", onceAtATime<&M::print>},
        {kMenuAbout, "版权信息", onceAtATime<&M::about>},
        {kMenuUpdate, "软件更新", onceAtATime<&M::checkForUpdate>},
        {kMenuWebSite, "官方网站", onceAtATime<&M::openWebSite>},
        {kMenuExport, "导出到Excel表格...", onceAtATime<&M::exportList>},
        {kMenuAttention, "只列出需关注单位", onceAtATime<&M::showAttention>},
        {kMenuStatistics, "统计图表...", anyTime<&M::openStatistics>},
        {kMenuFigures, "检查标准设置...", onceAtATime<&M::editFigures>},
        {kMenuExportFindings, "导出检查结果到Excel表格...", onceAtATime<&M::exportFindings>},
        {kMenuMerge, "合并同事的数据库...", onceAtATime<&M::openMergeWindow>},
        {kMenuSendPart, "将所列单位另存为数据库文件...", onceAtATime<&M::sendPart>},
    };

    static const ControlSpec& spec(int id) {
        for (const auto& r : controls)
            if (r.control.id == id) return r.control;
        return controls[0].control;
    }
};

namespace {

// Every left click into the search box empties it, then places the caret as usual.
LRESULT CALLBACK searchBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    if (msg == WM_LBUTTONDOWN) SetWindowTextA(hwnd, "");
    return DefSubclassProc(hwnd, msg, wp, lp);
}

LocalTime now() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

}  // namespace

MainWindow::MainWindow(std::string connection, Actions actions)
    : connection_(std::move(connection)), actions_(std::move(actions)) {
    // A search still listing when a form saves keeps the rows it has; a
    // delete lists every unit again anyway.
    store_.setBeforeTransaction([this] { stopRunningListing(); });
}

bool MainWindow::create() {
    const WindowSpec spec{"VoMainWindow", kTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                          0, 50, 50, 972, 603, nullptr, LoadIconA(instance(), MAKEINTRESOURCEA(IDI_PROGRAM))};
    return createTopLevel(spec);
}

LRESULT MainWindow::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: return onCreate() ? 0 : -1;
    case WM_COMMAND:
        if (lp == 0 || HIWORD(wp) == BN_CLICKED) onCommand(LOWORD(wp));
        return 0;
    case WM_NOTIFY: return onNotify(reinterpret_cast<const NMHDR*>(lp));
    case WM_SIZE: onSize(wp); return 0;
    case WM_TIMER:
        if (wp == kClockTimer) onClock();
        if (wp == kChecksTimer) tally_.onTimer();
        return 0;
    case kTrayMessage: onTray(lp); return 0;
    case WM_SHOWWINDOW:
        onShowWindow(wp != FALSE);
        return defaultProc(msg, wp, lp);
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lp) == controls_[kCount]) {
            SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        return defaultProc(msg, wp, lp);
    case WM_DESTROY: onDestroy(); return 0;
    default: return defaultProc(msg, wp, lp);
    }
}

bool MainWindow::onCreate() {
    if (!controls_.create(hwnd(), Table::controls)) return false;
    banner_.reset(static_cast<HBITMAP>(LoadImageA(instance(), MAKEINTRESOURCEA(IDB_BANNER), IMAGE_BITMAP, 0, 0, 0)));
    sidebarHeader_.reset(
        static_cast<HBITMAP>(LoadImageA(instance(), MAKEINTRESOURCEA(IDB_SIDEBAR), IMAGE_BITMAP, 0, 0, 0)));
    setPicture(controls_[kBanner], banner_.get());
    setPicture(controls_[kSidebarHeader], sidebarHeader_.get());
    SendMessageA(controls_[kBannerTitle], WM_SETFONT, reinterpret_cast<WPARAM>(boldFont(28)), FALSE);
    setLabelColor(controls_[kBannerTitle], RGB(255, 255, 255));
    SendMessageA(controls_[kSidebarHeaderText], WM_SETFONT, reinterpret_cast<WPARAM>(boldFont(12)), FALSE);
    setLabelColor(controls_[kSidebarHeaderText], RGB(255, 255, 255));
    int parts[] = {kClockPartWidth, -1};
    SendMessageA(controls_[kStatusBar], SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
    placeStatusBar();
    list_.attach(controls_[kList]);
    tally_.attach(hwnd(), controls_[kStatusBar]);
    SetWindowSubclass(controls_[kSearchBox], searchBoxProc, 1, 0);

    menu_.reset(CreateMenu());
    HMENU popup = CreatePopupMenu();
    for (const auto& item : Table::menu) AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(item.id), item.text);
    AppendMenuA(menu_.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "菜单");  // never shown as a bar

    SetTimer(hwnd(), kClockTimer, 1000, nullptr);
    onClock();

    if (db_.openWith(connection_))
        fullListing();
    else
        message(("打开数据库失败！\r\n" + failureReason(db_.lastFailure(), connection_)).c_str(), "警告", kWarning);
    writeDesktopShortcut(shell::programPath());
    return true;
}

void MainWindow::onCommand(int id) {
    const Command<M>* command = commandOf(Table::controls, id);
    if (!command) command = commandOf(Table::menu, id);
    if (command) run(*this, *command, commandRunning_);
}

void MainWindow::openAddForm() {
    if (actions_.openAddForm) actions_.openAddForm();
}

void MainWindow::editSelected() { edit(kNoSelection); }

void MainWindow::openPasswordWindow() {
    if (actions_.openPasswordWindow) actions_.openPasswordWindow(hwnd());
}

void MainWindow::openTransferWindow() {
    if (actions_.openTransferWindow) actions_.openTransferWindow(hwnd());
}

void MainWindow::openAnnouncementWindow() {
    if (actions_.openAnnouncementWindow) actions_.openAnnouncementWindow(hwnd());
}

void MainWindow::checkForUpdate() {
    if (actions_.checkForUpdate) actions_.checkForUpdate();
}

void MainWindow::exportList() { exportRows(hwnd(), list_.rows()); }

void MainWindow::openMergeWindow() {
    if (actions_.openMergeWindow) actions_.openMergeWindow(hwnd());
}

void MainWindow::sendPart() {
    if (actions_.sendPart) actions_.sendPart(hwnd(), list_.rows());
}

void MainWindow::exportFindings() { ui::exportFindings(hwnd(), list_.rows(), figures()); }

void MainWindow::editFigures() {
    if (actions_.editFigures) actions_.editFigures(hwnd());
}

void MainWindow::openStatistics() {
    if (!actions_.openStatistics) return;
    const RowUnits units(list_.rows());
    actions_.openStatistics(hwnd(), units, coverageText(listed_, units.size()));
}

LRESULT MainWindow::onNotify(const NMHDR* n) {
    LRESULT result = 0;
    if (list_.onNotify(n, &result)) return result;
    if (n->hwndFrom == controls_[kList]) {
        if (n->code == NM_DBLCLK) edit(kNoRecordChosen);
        if (n->code == NM_RCLICK) showPopupMenu();
        if (n->code == LVN_COLUMNCLICK) list_.sortBy(reinterpret_cast<const NMLISTVIEW*>(n)->iSubItem);
    }
    return 0;
}

// The outer size was made for thinner frames than today's: the status bar
// keeps its height at the bottom edge of the client area, no wider than
// that, where its clock text shows whole. A client area too short to hold
// it below the lowest of the other controls makes the window that much taller.
void MainWindow::placeStatusBar() {
    HWND statusBar = controls_[kStatusBar];
    if (!statusBar) return;  // not made yet
    const ControlSpec& bar = Table::spec(kStatusBar);
    int lowest = 0;
    for (const auto& r : Table::controls)
        if (r.control.container == 0 && r.control.id != kStatusBar)
            lowest = std::max(lowest, r.control.y + r.control.height);
    RECT client;
    GetClientRect(hwnd(), &client);
    if (client.bottom < lowest + bar.height) {
        RECT outer;
        GetWindowRect(hwnd(), &outer);
        SetWindowPos(hwnd(), nullptr, 0, 0, outer.right - outer.left,
                     outer.bottom - outer.top + lowest + bar.height - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetClientRect(hwnd(), &client);
    }
    SetWindowPos(statusBar, nullptr, bar.x, client.bottom - bar.height,
                 std::min<int>(bar.width, client.right - bar.x), bar.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The frame may change size under the window (another theme, other frame
// metrics); the controls keep their places, the status bar follows the bottom edge.
void MainWindow::onSize(WPARAM kind) {
    if (kind != SIZE_MINIMIZED) placeStatusBar();
}

void MainWindow::setCountText(const std::string& text) { SetWindowTextA(controls_[kCount], text.c_str()); }

// A save went through: a failure text an earlier save left in the count label goes.
void MainWindow::rowsChanged() {
    list_.checks().forget();  // a row's texts may have changed
    list_.refresh();
    InvalidateRect(list_.hwnd(), nullptr, FALSE);
    setCountText(listingCount_);
    tally_.start();
}

records::Unit MainWindow::unitAt(int row) const {
    records::Unit unit;
    unit.number = list_.itemValue(row);
    unit.texts = records::textsOf(list_.rows().cells(row));  // one pass over the packed row
    return unit;
}

void MainWindow::stopRunningListing() {
    if (runningListing_) runningListing_->stopped = true;
}

void MainWindow::fullListing() {
    stopRunningListing();  // a search still listing gives way
    list_.removeAll();
    const units::ListingOutcome outcome = units::readUnits(db_, records::listingStatement(), list_.rows());
    if (outcome.failed) list_.removeAll();  // part of a result is no result
    list_.refresh();
    listed_ = Listed::All;
    listingCount_ = outcome.failed ? kListingFailedCount : "数据库总量：" + std::to_string(list_.rowCount()) + "条数据";
    setCountText(listingCount_);
    tally_.start();
    if (outcome.failed) tellListingFailed(outcome.failure);
}

void MainWindow::tellListingFailed(const records::Failure& why) {
    message((std::string(kListingFailed) + "\r\n" + failureReason(why, connection_)).c_str(), kDatabaseFailedCaption,
            kError);
}

// Every unit of the database is judged; the list keeps those with findings.
void MainWindow::showAttention() {
    fullListing();
    const int all = list_.rowCount();
    list_.keep(list_.checks().worstFirst());
    listed_ = Listed::Attention;
    tally_.start();
    if (all > 0 && list_.rowCount() == 0) message("检查没有发现问题：没有需关注的单位。", "需关注单位", kInformation);
}

// Asked from the statistics window, which a window the main window opened
// (a merge under way, an upload) leaves usable: the list waits for it.
void MainWindow::listUnits(const std::vector<std::int32_t>& recordNumbers) {
    if (commandRunning_) {
        message(kBusyForBar, "提示", kInformation);
        return;
    }
    stopRunningListing();
    list_.removeAll();
    const units::ListingOutcome outcome = units::readNumbered(db_, recordNumbers, list_.rows());
    if (outcome.failed) list_.removeAll();  // part of them is not them
    list_.refresh();
    listed_ = Listed::Chosen;
    tally_.start();
    if (outcome.failed) {
        message(("对不起！读取这些单位时数据库出了错，没有列出，请稍后再试。\r\n" + failureReason(outcome.failure, connection_)).c_str(),
                kDatabaseFailedCaption, kError);
        return;
    }
    const std::string missing = notListedText(recordNumbers, outcome.rowsRead);
    if (!missing.empty()) message(missing.c_str(), "提示", kInformation);
}

void MainWindow::setFigures(const checks::RegionalFigures& figures) {
    list_.checks().setFigures(figures);
    if (!exists()) return;
    InvalidateRect(list_.hwnd(), nullptr, FALSE);
    tally_.start();
}

bool MainWindow::withDatabaseClosed(const std::function<void()>& work) {
    stopRunningListing();
    return db_.closedFor(work);
}

void MainWindow::search() {
    const std::string keyword = windowText(controls_[kSearchBox]);
    if (keyword.empty()) {
        message("请输入查询条件！", "错误", kInformation);
        SetFocus(controls_[kSearchBox]);
        return;
    }
    // The search lets the window work between rows; whatever lists the rows
    // in the meantime (another search, the full listing, a delete, closing
    // the window) stops this one before it touches the list again.
    stopRunningListing();
    ListingRun run;
    ListingRun* outer = runningListing_;
    runningListing_ = &run;
    list_.removeAll();
    listed_ = Listed::Search;
    // The window stays usable after every row, but telling the list about its
    // new rows (which repaints it) costs far more than reading a row: that
    // happens for the first row, then only now and then, and once at the end.
    std::chrono::steady_clock::time_point shown{};
    const records::Search found = records::searchStatements(keyword, records::likeDialectOf(db_.dbmsName()));
    const units::ListingOutcome outcome = units::readSearch(db_, found, list_.rows(), [&] {
        const auto now = std::chrono::steady_clock::now();
        if (now - shown >= kShowRowsEvery) {
            list_.refresh();
            tally_.start();
            shown = now;
        }
        return pumpPending() && !run.stopped;
    });
    runningListing_ = outer;
    if (run.stopped || !exists()) return;
    if (outcome.failed) list_.removeAll();  // part of a result is no result
    list_.refresh();
    list_.sortAgain();  // rows that came in after a sort click take their places
    tally_.start();
    // A keyword of any length: the box must stay on the screen.
    const std::string typed = shortened(windowText(controls_[kSearchBox]), kKeywordShown);
    if (outcome.failed) {
        // A search the database could not finish found nothing it can say.
        message(("对不起！查询 [" + typed + "] 时数据库出了错，查询没有完成，请稍后再试。\r\n" +
                 failureReason(outcome.failure, connection_))
                    .c_str(),
                "错 误:", kError);
    } else if (list_.rowCount() == 0) {
        message(("对不起！没有在数据库中找到 [" + typed + "] 的记录！").c_str(), "错 误:", kWarning);
    }
}

void MainWindow::edit(const char* noSelectionText) {
    const int selected = list_.selection();
    if (selected == -1) {
        message(noSelectionText, kWrongUse, kError);
        return;
    }
    if (!carriesRecordNumber(selected)) return;
    if (actions_.openEditForm) actions_.openEditForm(unitAt(selected));
}

// A unit the add form appended carries its record number only when the
// database told it; without one, an edit or delete would hit another unit.
bool MainWindow::carriesRecordNumber(int row) {
    if (list_.itemValue(row) != 0) return true;
    message(kNoRecordNumber, kWrongUse, kError);
    return false;
}

void MainWindow::deleteSelected() {
    if (list_.selection() == -1) {
        message(kNoSelection, kWrongUse, kError);
        return;
    }
    if (!carriesRecordNumber(list_.selection())) return;
    // The question names the unit by its name and number, and that unit is
    // the one deleted, whatever the list does while the question is open.
    const int asked = list_.selection();
    const std::int32_t number = list_.itemValue(asked);
    const std::string name(list_.rows().text(asked, kNameColumn));
    const std::string question = "删除无法恢复！\r\n您确定要删除吗？\r\n\r\n单位：" +
                                 (name.empty() ? std::string("（未填单位名称）") : shortened(name, kNameShown)) +
                                 "（编号" + std::to_string(number) + "）";
    if (message(question.c_str(), "提示", kQuestion) != IDYES) return;
    store_.remove(number);
    fullListing();
}

void MainWindow::print() {
    const int selected = list_.selection();
    if (selected == -1) {
        message(kNoSelection, kWrongUse, kError);
        return;
    }
    if (actions_.printUnit) actions_.printUnit(hwnd(), unitAt(selected));
}

void MainWindow::about() {
    const std::string text = std::string(base::kProgramName) + "\r\n\r\n编制：" + base::kMakerName +
                             "\r\n网址：" + base::kMakerWebSite;
    message(text.c_str(), "作者信息：", kPlain);
}

void MainWindow::openWebSite() { shell::execute(hwnd(), "open", "iexplore.exe", base::kMakerWebSite, "", SW_SHOWNORMAL); }

void MainWindow::hide() { ShowWindow(hwnd(), SW_HIDE); }

void MainWindow::onShowWindow(bool shown) {
    if (!shown) tray_.show(hwnd());  // Tray on: the window went out of sight
}

void MainWindow::onTray(LPARAM event) {
    if (event != WM_LBUTTONUP && event != WM_LBUTTONDBLCLK && event != WM_RBUTTONUP) return;
    if (!tray_.shown()) return;
    ShowWindow(hwnd(), SW_SHOW);
    tray_.remove();
    SetForegroundWindow(hwnd());
}

void MainWindow::showPopupMenu() {
    POINT pt;
    GetCursorPos(&pt);
    TrackPopupMenu(GetSubMenu(menu_.get(), 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, hwnd(), nullptr);
}

void MainWindow::onClock() {
    SendMessageA(controls_[kStatusBar], SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(statusClockText(now()).c_str()));
}

void MainWindow::onDestroy() {
    stopRunningListing();
    KillTimer(hwnd(), kClockTimer);
    tally_.stop();
    tray_.remove();
    tooltips::detachAll(hwnd());
    db_.close();  // the connection lives as long as the window
}

void MainWindow::onDestroyed() { controls_.clear(); }

}  // namespace ui
