// The main window's icon in the notification area, up while the window is
// hidden: the program's icon with its name as the tip.
#pragma once

#include <windows.h>

#include "base/scoped.h"

namespace ui {

class TrayIcon {
public:
    TrayIcon(UINT id, UINT message) : id_(id), message_(message) {}
    // Puts the icon up for `window`, which gets `message` for the mouse's actions on it.
    void show(HWND window);
    void remove();
    bool shown() const { return shown_; }

private:
    NOTIFYICONDATAA data() const;

    UINT id_, message_;
    HWND window_ = nullptr;
    base::ScopedIcon icon_;
    bool shown_ = false;
};

}  // namespace ui
