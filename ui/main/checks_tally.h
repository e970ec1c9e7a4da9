// The count of listed units with findings, in a part of the main window's
// status bar: the rows are judged in idle time, a slice at a time on a
// timer (the lowest of the window's messages, so the window answers
// between slices), and the count shows once every row is judged.
#pragma once

#include <windows.h>

#include "ui/main/row_checks.h"

namespace ui {

class ChecksTally {
public:
    ChecksTally(RowChecks& checks, UINT_PTR timer, int part) : checks_(checks), timer_(timer), part_(part) {}
    // The window whose timer runs the slices, and the status bar that shows the count.
    void attach(HWND window, HWND statusBar);
    // The rows or the figures changed: counts again from idle time.
    void start();
    // The window's timer fired.
    void onTimer();
    void stop();

private:
    void show();

    RowChecks& checks_;
    UINT_PTR timer_;
    int part_;
    HWND window_ = nullptr, statusBar_ = nullptr;
};

}  // namespace ui
