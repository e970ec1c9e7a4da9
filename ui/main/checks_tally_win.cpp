#include "ui/main/checks_tally.h"

#include <commctrl.h>

#include <chrono>
#include <string>

namespace ui {

namespace {

// A slice of judging: long enough to judge thousands of rows, short enough
// not to be felt.
constexpr std::chrono::milliseconds kSlice{20};
constexpr int kRowsAStep = 256;

}  // namespace

void ChecksTally::attach(HWND window, HWND statusBar) {
    window_ = window;
    statusBar_ = statusBar;
}

void ChecksTally::start() {
    if (!window_) return;
    show();
    if (checks_.complete())
        KillTimer(window_, timer_);
    else
        SetTimer(window_, timer_, USER_TIMER_MINIMUM, nullptr);
}

void ChecksTally::onTimer() {
    const auto until = std::chrono::steady_clock::now() + kSlice;
    bool done = false;
    while (!done && std::chrono::steady_clock::now() < until) done = checks_.judgeSome(kRowsAStep);
    if (!done) return;
    KillTimer(window_, timer_);
    show();
}

void ChecksTally::stop() {
    if (window_) KillTimer(window_, timer_);
}

void ChecksTally::show() {
    const std::string text = tallyText(checks_.tally(), checks_.complete());
    SendMessageA(statusBar_, SB_SETTEXTA, static_cast<WPARAM>(part_), reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace ui
