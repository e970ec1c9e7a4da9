#include "net/pending_events_win.h"

#include <windows.h>

namespace net {

bool processPendingEvents() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return false;
        }
        HWND root = GetAncestor(m.hwnd, GA_ROOT);
        if (root && IsDialogMessageA(root, &m)) continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return true;
}

}  // namespace net
