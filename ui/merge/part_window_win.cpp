#include "ui/merge/part_window.h"

#include "ui/common/message_box.h"
#include "ui/common/tooltips.h"
#include "ui/merge/comparison_texts.h"
#include "ui/merge/file_dialogs.h"
#include "ui/merge/work_aside.h"

namespace merge_ui {

namespace {

using P = PartWindow;

const char kClassName[] = "VoPartWindow";
const char kCaption[] = "将所列单位另存为数据库文件";
const char kEmpty[] = "列表中没有单位，没有可以写出的。";
constexpr int kClientWidth = 360, kClientHeight = 110;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU, kExStyle = WS_EX_DLGMODALFRAME;

}  // namespace

struct PartWindow::Table {
    static constexpr ui::ControlRow<P> controls[] = {
        {{kText, ui::Kind::Label, "正在建立新的数据库文件……", 16, 16, 328, 40}},
        {{kStop, ui::Kind::Button, "停止", 136, 68, 88, 28}, "停止写出：不留下写了一半的文件.", {&P::stop, false}},
    };
};

PartWindow::~PartWindow() { destroy(); }

bool PartWindow::create(HWND owner) {
    RECT outer{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    const POINT at = ui::centredOver(owner, width, height);
    return createTopLevel({kClassName, kCaption, kStyle, kExStyle, at.x, at.y, width, height, owner, nullptr});
}

LRESULT PartWindow::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: return controls_.create(hwnd(), Table::controls) ? 0 : -1;
    case WM_COMMAND:
        // Esc and the close box stop the writing too; the window goes once it has stopped.
        if (LOWORD(wp) == IDCANCEL) stop();
        if (const auto* command = ui::commandOf(Table::controls, LOWORD(wp))) ui::run(*this, *command, commandRunning_);
        return 0;
    case WM_CLOSE: stop(); return 0;
    case WM_DESTROY: ui::tooltips::detachAll(hwnd()); return 0;
    default: return defaultProc(msg, wp, lp);
    }
}

merge::PartOutcome PartWindow::write(const std::string& path, const units::RecordRows& units, HWND owner) {
    merge::PartOutcome o;
    o.kind = merge::PartOutcome::Kind::Failed;  // unless the writing says otherwise
    const bool ownerWasEnabled = owner && !EnableWindow(owner, FALSE);
    ShowWindow(hwnd(), SW_SHOW);
    const int total = units.size();
    int shown = -1;
    runAside(
        [&] {
            o = merge::writePart(path, units, merge::systemFiles(), [&](int done, int) {
                done_ = done;
                return !stop_;
            });
        },
        [&] {
            if (!exists() || done_ == shown) return;
            shown = done_;
            const std::string text = "正在写出单位……已写出 " + std::to_string(shown) + " / " + std::to_string(total);
            SetWindowTextA(controls_[kText], text.c_str());
        });
    if (owner && ownerWasEnabled) EnableWindow(owner, TRUE);
    destroy();
    return o;
}

void sendPart(HWND owner, const units::RecordRows& listed) {
    if (listed.size() == 0) {
        ui::message(kEmpty, kCaption, ui::kInformation);
        return;
    }
    // The units as listed now: a save while the dialog is open changes the list, not the part.
    const units::RecordRows units = listed;
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string path = askPartPath(owner, proposedPartName(now.wYear, now.wMonth, now.wDay, units.size()));
    if (path.empty()) return;
    merge::PartOutcome o;
    PartWindow window;
    if (window.create(owner)) o = window.write(path, units, owner);
    if (owner) SetActiveWindow(owner);
    const bool written = o.kind == merge::PartOutcome::Kind::Written;
    ui::message(merge::message(o, path, units).c_str(), kCaption, written ? ui::kInformation : ui::kWarning);
}

}  // namespace merge_ui
