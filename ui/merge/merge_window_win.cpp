#include "ui/merge/merge_window.h"

#include <commctrl.h>

#include "merge/apply.h"
#include "merge/exchange_file.h"
#include "merge/plan.h"
#include "ui/common/fonts.h"
#include "ui/common/message_box.h"
#include "ui/common/tooltips.h"
#include "ui/merge/comparison_texts.h"
#include "ui/merge/file_dialogs.h"
#include "ui/merge/work_aside.h"
#include "units/listing.h"

namespace merge_ui {

namespace {

using W = MergeWindow;
using merge::Choice;
using merge::Match;
using ui::Command;
using ui::ControlRow;
using ui::Kind;

const char kClassName[] = "VoMergeWindow";
const char kTitle[] = "合并交换来的数据库";
const char kCaption[] = "合并数据库";
constexpr int kClientWidth = 924, kClientHeight = 572;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU, kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr DWORD kOneLine = SS_LEFTNOWORDWRAP | SS_CENTERIMAGE;

const char kHeld[] = "正在合并数据库，现在不能保存。请等合并完成后再保存，您填写的内容都还在。";
const char kNothingChosen[] = "还没有选择要添加或采用的单位。请先在列表中选择单位，再点击“添加”或“采用文件的内容”。";
const char kChooseOne[] = "请先在列表中选择一个单位。";
const char kPickCandidate[] = "本单位有多个单位是这个标识。请先在右边的列表中选择要采用到哪一个单位。";
const char kNoOffice[] = "本单位的数据库没有打开，无法比较。";
const char kOfficeFailed[] = "读取本单位的数据库时出错，没有比较。请稍后再试。";
const char kNoThread[] = "无法开始读取文件，请稍后再试。";
const char kNoBackupPlace[] = "本单位的数据库是 Access 文件，但不知道它在哪里，无法先备份它，所以没有合并。";
const char kStopped[] = "已停止，没有读入任何单位。";

template <void (W::*F)()>
constexpr Command<W> onceAtATime{F, true};
template <void (W::*F)()>
constexpr Command<W> anyTime{F, false};

std::tm localNow() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    std::tm t{};
    t.tm_year = st.wYear - 1900, t.tm_mon = st.wMonth - 1, t.tm_mday = st.wDay;
    t.tm_hour = st.wHour, t.tm_min = st.wMinute, t.tm_sec = st.wSecond;
    return t;
}

std::string fileNameOf(const std::string& path) {
    const std::string folder = merge::folderOf(path);
    return folder.empty() ? path : path.substr(folder.size() + 1);
}

// Other saves wait while the merge uses the office's connection.
class SavesHeld {
public:
    explicit SavesHeld(const Office& office) : office_(office) {
        if (office_.holdSaves) office_.holdSaves(kHeld);
    }
    ~SavesHeld() {
        if (office_.holdSaves) office_.holdSaves("");
    }
    SavesHeld(const SavesHeld&) = delete;
    SavesHeld& operator=(const SavesHeld&) = delete;

private:
    const Office& office_;
};

}  // namespace

// The list and the pane to its right; the decisions below them, for the
// selected unit on the left, for all units on the right.
struct MergeWindow::Table {
    static constexpr ControlRow<W> controls[] = {
        {{kFileCaption, Kind::Label, "交换来的文件：", 10, 11, 86, 24, 0, kOneLine}},
        {{kFile, Kind::Edit, "", 98, 11, 596, 24, 0, ES_READONLY}},
        {{kChoose, Kind::Button, "选择文件...", 702, 10, 100, 26},
         "在MDB文件夹中选择同事传来的数据库文件(.mdb)，读出其中的单位，与本单位的单位比较.", onceAtATime<&W::chooseFile>},
        {{kStop, Kind::Button, "停止", 810, 10, 104, 26}, "停止读取或合并：数据库不会有任何改动.", anyTime<&W::stop>},
        {{kStatus, Kind::Label, "请点击“选择文件...”，选择同事传来的数据库文件。", 10, 42, 904, 22, 0, kOneLine}},
        {{kUnits, Kind::ListView, "", 10, 70, 480, 396, 0, LVS_OWNERDATA}},
        {{kDetailsHeading, Kind::Label, "", 500, 70, 414, 44}},
        {{kDetails, Kind::ListView, "", 500, 118, 414, 348}},
        {{kOneCaption, Kind::Label, "所选的单位：", 10, 474, 200, 18, 0, kOneLine}},
        {{kAdd, Kind::Button, "添加", 10, 494, 96, 28}, "把所选的单位作为新单位添加到本单位的数据库.", anyTime<&W::addSelected>},
        {{kTake, Kind::Button, "采用文件的内容", 112, 494, 130, 28},
         "用文件中的内容修改本单位的这个单位（多个匹配时，修改右边选中的那一个）.", anyTime<&W::takeSelected>},
        {{kKeep, Kind::Button, "保留本单位的", 248, 494, 120, 28}, "不合并所选的单位，本单位的保持不变.",
         anyTime<&W::keepSelected>},
        {{kAllCaption, Kind::Label, "全部单位：", 500, 474, 200, 18, 0, kOneLine}},
        {{kAddAllNew, Kind::Button, "全部新单位添加", 500, 494, 124, 28}, "文件中所有的新单位都添加到本单位的数据库.",
         anyTime<&W::addAllNew>},
        {{kTakeAllDifferent, Kind::Button, "全部不同的采用文件的内容", 630, 494, 180, 28},
         "与本单位不同的单位都用文件中的内容修改（多个匹配的除外）.", anyTime<&W::takeAllDifferent>},
        {{kKeepAll, Kind::Button, "全部保留", 816, 494, 98, 28}, "所有单位都不合并，本单位的保持不变.", anyTime<&W::keepAll>},
        {{kCounts, Kind::Label, "", 10, 534, 600, 30, 0, kOneLine}},
        {{kApply, Kind::Button, "确定合并", 724, 534, 100, 30},
         "按上面的选择合并到本单位的数据库：先问您，再备份数据库，然后一次写入.", onceAtATime<&W::applyPlan>},
        {{kClose, Kind::Button, "关闭", 830, 534, 84, 30}, "关闭窗口，不合并.", anyTime<&W::close>},
    };
};

// A reading or a merge under way: only the stop (and closing, which stops
// first) works meanwhile.
class MergeWindow::Busy {
public:
    explicit Busy(MergeWindow& w) : w_(w) {
        w_.busy_ = true;
        w_.stop_ = false;
        w_.updateButtons();
        SetFocus(w_.controls_[kStop]);
    }
    ~Busy() {
        w_.busy_ = false;
        if (!w_.exists()) return;
        const bool stopFocused = GetFocus() == w_.controls_[kStop];
        w_.updateButtons();
        if (stopFocused) SetFocus(w_.controls_[kUnits]);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    MergeWindow& w_;
};

MergeWindow::MergeWindow(Office office) : office_(std::move(office)) {}

MergeWindow::~MergeWindow() { destroy(); }

bool MergeWindow::create(HWND owner) {
    RECT outer{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
    const RECT place = ui::centredInWorkArea(owner, outer.right - outer.left, outer.bottom - outer.top);
    const ui::WindowSpec shape{kClassName, kTitle, kStyle, kExStyle, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, owner, nullptr};
    return createTopLevel(shape);
}

LRESULT MergeWindow::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: return onCreate() ? 0 : -1;
    case WM_COMMAND:
        if (lp == 0 || HIWORD(wp) == BN_CLICKED) onCommand(LOWORD(wp));
        return 0;
    case WM_NOTIFY: return onNotify(reinterpret_cast<const NMHDR*>(lp));
    case WM_CLOSE: close(); return 0;
    case WM_DESTROY: ui::tooltips::detachAll(hwnd()); return 0;
    default: return defaultProc(msg, wp, lp);
    }
}

bool MergeWindow::onCreate() {
    if (!controls_.create(hwnd(), Table::controls)) return false;
    SendMessageA(controls_[kCounts], WM_SETFONT, reinterpret_cast<WPARAM>(ui::boldFont(13)), FALSE);
    view_.attach(controls_[kUnits], controls_[kDetailsHeading], controls_[kDetails]);
    updateButtons();
    return true;
}

void MergeWindow::onCommand(int id) {
    if (id == IDCANCEL) {  // Esc stops what is under way, else closes
        if (busy_)
            stop();
        else
            close();
        return;
    }
    if (const Command<W>* command = ui::commandOf(Table::controls, id)) ui::run(*this, *command, commandRunning_);
}

LRESULT MergeWindow::onNotify(const NMHDR* n) {
    LRESULT result = 0;
    bool selectionChanged = false;
    if (!view_.onNotify(n, &result, &selectionChanged)) return 0;
    if (selectionChanged) showDetails();
    return result;
}

void MergeWindow::updateButtons() {
    const int row = view_.selected();
    const merge::Comparison* c = row >= 0 ? &plan_[static_cast<std::size_t>(row)] : nullptr;
    const bool idle = !busy_, shown = idle && !plan_.empty();
    const struct {
        int id;
        bool enabled;
    } states[] = {
        {kChoose, idle},
        {kStop, busy_},
        {kAdd, idle && c && merge::allowed(*c, Choice::Add)},
        {kTake, idle && c && (c->match == Match::Different || c->match == Match::Ambiguous)},
        {kKeep, idle && c && c->match != Match::Identical},
        {kAddAllNew, shown},
        {kTakeAllDifferent, shown},
        {kKeepAll, shown},
        {kApply, shown},
    };
    for (const auto& s : states) EnableWindow(controls_[s.id], s.enabled ? TRUE : FALSE);
}

void MergeWindow::setStatus(const std::string& text) {
    if (ui::windowText(controls_[kStatus]) != text) SetWindowTextA(controls_[kStatus], text.c_str());
}

void MergeWindow::chooseFile() {
    if (busy_) return;
    const std::string path = askExchangeFile(hwnd());
    if (!path.empty() && exists()) readFile(path);
}

void MergeWindow::readFile(const std::string& path) {
    if (busy_) return;
    clearPlan();
    path_ = path;
    SetWindowTextA(controls_[kFile], path.c_str());
    units::RecordRows file, office;
    bool read = false;
    {
        Busy busy(*this);
        read = readBoth(path, file, office);
    }
    if (closeAsked_) destroy();
    if (!read || !exists()) return;
    setStatus("正在比较……");
    plan_ = merge::compare(office, file);
    officeRows_ = std::move(office);
    fileRows_ = std::move(file);
    view_.refresh();
    setStatus(summaryText(plan_));
    showCounts();
    showDetails();
}

bool MergeWindow::readBoth(const std::string& path, units::RecordRows& file, units::RecordRows& office) {
    return readExchange(path, file) && exists() && readOffice(office) && exists();
}

bool MergeWindow::readExchange(const std::string& path, units::RecordRows& file) {
    std::atomic<int> read{0};
    merge::ExchangeRead r;  // Failed, unless the reading says otherwise
    const std::string own = office_.databaseFile;
    setStatus("正在打开文件……");
    const bool ran = runAside(
        [&] {
            r = merge::readExchangeFile(path, own, merge::systemFiles(), file, [&] {
                ++read;
                return !stop_;
            });
        },
        [&] {
            if (read > 0) setStatus("正在读取文件中的单位……已读取 " + std::to_string(read) + " 个单位");
        });
    if (!ran) {
        setStatus("");
        ui::message(kNoThread, kCaption, ui::kError);
        return false;
    }
    if (r.kind == merge::ExchangeRead::Kind::Read) return true;
    if (r.kind == merge::ExchangeRead::Kind::Stopped) {
        setStatus(kStopped);
        return false;
    }
    setStatus("没有读入这个文件。");
    ui::message(merge::message(r, path).c_str(), kCaption, ui::kWarning);
    return false;
}

bool MergeWindow::readOffice(units::RecordRows& office) {
    if (stop_) {
        setStatus(kStopped);
        return false;
    }
    if (!office_.db || !office_.db->isOpen()) {
        setStatus("");
        ui::message(kNoOffice, kCaption, ui::kError);
        return false;
    }
    int read = 0;
    BetweenSteps between(stop_, [&] { setStatus("正在读取本单位的单位……已读取 " + std::to_string(read) + " 个单位"); });
    units::ListingOutcome o;
    {
        SavesHeld held(office_);
        o = units::readUnits(*office_.db, records::listingStatement(), office, [&] {
            ++read;
            return between();
        });
    }
    if (o.stopped) {
        setStatus(kStopped);
        return false;
    }
    if (o.failed) {
        setStatus("");
        ui::message(kOfficeFailed, kCaption, ui::kError);
        return false;
    }
    return true;
}

void MergeWindow::clearPlan() {
    plan_.clear();
    officeRows_.clear();
    fileRows_.clear();
    view_.refresh();
    showDetails();
    showCounts();
}

void MergeWindow::showCounts() {
    SetWindowTextA(controls_[kCounts], plan_.empty() ? "" : countsText(merge::counts(plan_)).c_str());
    updateButtons();
}

void MergeWindow::showDetails() {
    view_.showDetails();
    updateButtons();
}

void MergeWindow::decideSelected(Choice choice) {
    if (busy_) return;
    const int row = view_.selected();
    if (row < 0) {
        ui::message(kChooseOne, kCaption, ui::kInformation);
        return;
    }
    merge::Comparison& c = plan_[static_cast<std::size_t>(row)];
    int target = -1;
    if (choice == Choice::Take && c.match == Match::Ambiguous && (target = view_.pickedCandidate()) < 0) {
        ui::message(kPickCandidate, kCaption, ui::kInformation);
        return;
    }
    if (!merge::decide(c, choice, target)) return;
    view_.redrawRow(row);
    showCounts();
}

void MergeWindow::addSelected() { decideSelected(Choice::Add); }
void MergeWindow::takeSelected() { decideSelected(Choice::Take); }
void MergeWindow::keepSelected() { decideSelected(Choice::Keep); }

void MergeWindow::decideAll(Match match, Choice choice) {
    if (busy_) return;
    merge::decideAll(plan_, match, choice);
    refreshRows();
}

void MergeWindow::addAllNew() { decideAll(Match::New, Choice::Add); }
void MergeWindow::takeAllDifferent() { decideAll(Match::Different, Choice::Take); }

void MergeWindow::keepAll() {
    if (busy_) return;
    for (merge::Comparison& c : plan_) merge::decide(c, Choice::Keep);
    refreshRows();
}

void MergeWindow::refreshRows() {
    view_.refresh();
    showCounts();
    showDetails();  // an ambiguous unit's pick shows there
}

void MergeWindow::applyPlan() {
    if (busy_ || plan_.empty()) return;
    const merge::PlanCounts n = merge::counts(plan_);
    if (n.add == 0 && n.take == 0) {
        ui::message(kNothingChosen, kCaption, ui::kInformation);
        return;
    }
    const bool backup = !office_.databaseFile.empty();
    if (!backup && office_.db && office_.db->dbmsName() == "ACCESS") {
        ui::message(kNoBackupPlace, kCaption, ui::kError);
        return;
    }
    if (ui::message(confirmText(n, fileNameOf(path_), backup).c_str(), kCaption, ui::kQuestion) != IDYES || !exists())
        return;
    merge::ApplyOutcome o;
    {
        Busy busy(*this);
        setStatus(backup ? "正在备份数据库……" : "正在合并……");
        int done = 0, total = 0;
        BetweenSteps between(stop_, [&] {
            setStatus("正在合并……已完成 " + std::to_string(done) + " / " + std::to_string(total));
        });
        merge::ApplyOptions options;
        options.databaseFile = office_.databaseFile;
        options.now = localNow();
        options.progress = [&](int d, int t) {
            done = d;
            total = t;
            return between();
        };
        SavesHeld held(office_);
        o = merge::apply(*office_.db, officeRows_, fileRows_, plan_, options);
    }
    const std::string text = merge::message(o, fileRows_);
    const bool applied = o.kind == merge::ApplyOutcome::Kind::Applied;
    if (applied) {
        if (office_.listAll) office_.listAll();
        if (exists()) clearPlan();
    }
    if (exists()) setStatus(text.substr(0, text.find('\r')));
    const bool quiet = applied || o.kind == merge::ApplyOutcome::Kind::Stopped;
    ui::message(text.c_str(), kCaption, quiet ? ui::kInformation : ui::kWarning);
    if (closeAsked_) destroy();
}

void MergeWindow::stop() {
    if (busy_) stop_ = true;
}

void MergeWindow::close() {
    if (!busy_) {
        destroy();
        return;
    }
    // Closed once the work has stopped and said so.
    closeAsked_ = true;
    stop_ = true;
}

void runMergeWindow(const Office& office, HWND owner) { ui::runModalOnce<MergeWindow>(owner, office); }

}  // namespace merge_ui
