#include "ui/checks/figures_window.h"

#include "checks/figure_settings.h"
#include "ui/checks/figure_store.h"
#include "ui/common/drawn_controls.h"
#include "ui/common/message_box.h"

namespace checks_ui {

namespace {

using W = FiguresWindow;
using checks::kFigureSettings;
using ui::Command;
using ui::ControlRow;
using ui::Kind;

const char kClassName[] = "VoFiguresWindow";
const char kTitle[] = "本地区标准（单位检查用）";
constexpr int kOuterWidth = 420, kOuterHeight = 262;
const char kCheckCaption[] = "请 检 查：";
const char kNotSaved[] = "设置没有保存：无法写入设置文件 zir_set.ini。";
const char kNotSavedCaption[] = "保存失败：";
constexpr COLORREF kProblemColor = RGB(200, 0, 0);

// The edit box of each figure, in the order of kFigureSettings.
constexpr int kEdits[checks::kFigureCount] = {W::kMonthly, W::kHourly, W::kQuota};

constexpr DWORD kOneLine = SS_LEFTNOWORDWRAP;

}  // namespace

struct FiguresWindow::Table {
    static constexpr ControlRow<W> controls[] = {
        {{kNote, Kind::Label, "检查用人单位时使用的本地区标准。不填表示未设置，用到它的检查不进行。", 16, 12, 380, 32}},
        {{kMonthlyLabel, Kind::Label, kFigureSettings[0].label, 16, 56, 200, 22, 0, kOneLine | SS_CENTERIMAGE}},
        {{kMonthly, Kind::Edit, "", 220, 56, 170, 22}, kFigureSettings[0].tip},
        {{kHourlyLabel, Kind::Label, kFigureSettings[1].label, 16, 88, 200, 22, 0, kOneLine | SS_CENTERIMAGE}},
        {{kHourly, Kind::Edit, "", 220, 88, 170, 22}, kFigureSettings[1].tip},
        {{kQuotaLabel, Kind::Label, kFigureSettings[2].label, 16, 120, 200, 22, 0, kOneLine | SS_CENTERIMAGE}},
        {{kQuota, Kind::Edit, "", 220, 120, 170, 22}, kFigureSettings[2].tip},
        {{kProblem, Kind::WrappingLabel, "", 16, 152, 374, 30}},
        {{kOk, Kind::Button, "确 定", 212, 190, 86, 28}, "检查填写的数字，无误则保存。", {&W::ok, true}},
        {{kCancel, Kind::Button, "取 消", 304, 190, 86, 28}, "不保存，关闭窗口。", {&W::cancel, true}},
    };
};

FiguresWindow::FiguresWindow(std::string settingsFile) : settingsFile_(std::move(settingsFile)) {}

// Destroyed here, while this object's own handlers still answer its messages.
FiguresWindow::~FiguresWindow() { destroy(); }

bool FiguresWindow::create(HWND owner) {
    const POINT at = ui::centredOver(owner, kOuterWidth, kOuterHeight);
    const ui::WindowSpec shape{kClassName, kTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, at.x, at.y,
                               kOuterWidth, kOuterHeight, owner, nullptr};
    return createTopLevel(shape);
}

LRESULT FiguresWindow::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: return onCreate() ? 0 : -1;
    case WM_COMMAND: onCommand(LOWORD(wp), HIWORD(wp)); return 0;
    case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE) SetFocus(controls_[kMonthly]);
        return 0;
    default: return defaultProc(msg, wp, lp);
    }
}

bool FiguresWindow::onCreate() {
    if (!controls_.create(hwnd(), Table::controls)) return false;
    ui::setLabelColor(controls_[kProblem], kProblemColor);
    // As kept, right or wrong: a figure kept wrong shows here to be put right.
    const FigureTexts stored = storedFigureTexts(settingsFile_);
    for (std::size_t i = 0; i < checks::kFigureCount; ++i) SetWindowTextA(controls_[kEdits[i]], stored[i].c_str());
    showProblem();
    return true;
}

void FiguresWindow::onCommand(int id, int code) {
    if (code == EN_CHANGE) {
        showProblem();
        return;
    }
    if (code != BN_CLICKED) return;
    if (const Command<W>* command = ui::commandOf(Table::controls, id)) ui::run(*this, *command, commandRunning_);
}

// The first figure that is wrong as typed, told under the boxes while typing.
void FiguresWindow::showProblem() {
    std::string problem;
    for (std::size_t i = 0; i < checks::kFigureCount && problem.empty(); ++i)
        problem = checks::readFigure(kFigureSettings[i], ui::windowText(controls_[kEdits[i]])).problem;
    if (ui::windowText(controls_[kProblem]) != problem) SetWindowTextA(controls_[kProblem], problem.c_str());
}

void FiguresWindow::ok() {
    FigureValues values;
    for (std::size_t i = 0; i < checks::kFigureCount; ++i) {
        HWND edit = controls_[kEdits[i]];
        const checks::FigureEntry entry = checks::readFigure(kFigureSettings[i], ui::windowText(edit));
        if (!entry.problem.empty()) {
            ui::message(entry.problem.c_str(), kCheckCaption, ui::kWarning);
            if (!exists()) return;
            SetFocus(edit);
            SendMessageA(edit, EM_SETSEL, 0, -1);
            return;
        }
        values[i] = entry.value;
    }
    if (!saveFigures(settingsFile_, values)) {
        ui::message(kNotSaved, kNotSavedCaption, ui::kError);
        return;
    }
    saved_ = true;
    destroy();
}

void FiguresWindow::cancel() { destroy(); }

bool runFiguresWindow(const std::string& settingsFile, HWND owner) {
    if (FiguresWindow* open = FiguresWindow::open()) {
        ui::bringToFront(open->hwnd());
        return false;
    }
    FiguresWindow window(settingsFile);
    if (!window.create(owner)) return false;
    ui::runModal(window, owner);
    return window.saved();
}

}  // namespace checks_ui
