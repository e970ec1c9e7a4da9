#include "ui/main/tray_icon.h"

#include <shellapi.h>

#include <cstring>

#include "base/maker.h"
#include "base/resource_ids.h"
#include "ui/common/shell.h"
#include "ui/common/window.h"

namespace ui {

void TrayIcon::show(HWND window) {
    if (shown_) return;
    window_ = window;
    if (!icon_)
        icon_.reset(static_cast<HICON>(LoadImageA(instance(), MAKEINTRESOURCEA(IDI_PROGRAM), IMAGE_ICON,
                                                  GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0)));
    NOTIFYICONDATAA nid = data();
    nid.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
    nid.uCallbackMessage = message_;
    nid.hIcon = icon_.get();
    std::strncpy(nid.szTip, base::kProgramName, 62);  // the tip holds at most 62 bytes
    shown_ = shell::notifyIcon(NIM_ADD, &nid) != FALSE;
}

void TrayIcon::remove() {
    if (!shown_) return;
    NOTIFYICONDATAA nid = data();
    shell::notifyIcon(NIM_DELETE, &nid);
    shown_ = false;
}

NOTIFYICONDATAA TrayIcon::data() const {
    NOTIFYICONDATAA nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = window_;
    nid.uID = id_;
    return nid;
}

}  // namespace ui
