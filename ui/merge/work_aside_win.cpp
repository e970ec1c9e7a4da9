#include "ui/merge/work_aside.h"

#include <windows.h>

#include "base/scoped.h"
#include "ui/common/window.h"

namespace merge_ui {

namespace {

constexpr DWORD kShowEveryMs = 100;
constexpr std::chrono::milliseconds kPumpEvery{40};

DWORD WINAPI runWork(void* work) {
    // An exception must not end the program: the work's outcome, set only
    // at its end, then says it failed.
    try {
        (*static_cast<const std::function<void()>*>(work))();
    } catch (...) {
    }
    return 0;
}

}  // namespace

bool runAside(const std::function<void()>& work, const std::function<void()>& meanwhile) {
    HANDLE h = CreateThread(nullptr, 0, &runWork, const_cast<std::function<void()>*>(&work), 0, nullptr);
    if (!h) return false;
    base::ScopedHandle thread(h);
    // Once the program is asked to end, its windows wait for the work
    // without working: the end is handed on to the loop that ends it.
    bool pumping = true;
    for (;;) {
        const DWORD woke = pumping ? MsgWaitForMultipleObjects(1, &h, FALSE, kShowEveryMs, QS_ALLINPUT)
                                   : WaitForSingleObject(h, kShowEveryMs);
        if (woke == WAIT_OBJECT_0) break;
        if (pumping && woke == WAIT_OBJECT_0 + 1) pumping = ui::pumpPending();
        if (meanwhile) meanwhile();
    }
    return true;
}

bool BetweenSteps::operator()() {
    const auto now = std::chrono::steady_clock::now();
    if (!quit_ && now - last_ >= kPumpEvery) {
        last_ = now;
        if (show_) show_();
        quit_ = !ui::pumpPending();
    }
    return !quit_ && !stop_;
}

}  // namespace merge_ui
