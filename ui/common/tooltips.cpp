#include "ui/common/tooltips.h"

#include <commctrl.h>

#include <vector>

#include "ui/common/window.h"

namespace ui::tooltips {

namespace {

TTTOOLINFOA toolFor(HWND control) {
    TTTOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = GetParent(control);
    ti.uId = reinterpret_cast<UINT_PTR>(control);
    ti.hinst = instance();
    return ti;
}

// The text field of an editable drop-down list is a window of its own, which
// the tooltip does not watch: its mouse messages are passed on as if they
// were the list box's, so its balloon shows over the whole box.
LRESULT CALLBACK relayToCombo(HWND field, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR combo) {
    if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) {
        POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        MapWindowPoints(field, reinterpret_cast<HWND>(combo), &pt, 1);
        MSG m{};
        m.hwnd = reinterpret_cast<HWND>(combo);
        m.message = msg;
        m.wParam = wp;
        m.lParam = MAKELPARAM(pt.x, pt.y);
        m.time = static_cast<DWORD>(GetMessageTime());
        SendMessageA(shared(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    } else if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(field, relayToCombo, id);
    }
    return DefSubclassProc(field, msg, wp, lp);
}

BOOL CALLBACK collectChild(HWND child, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(child);
    return TRUE;
}

}  // namespace

HWND shared() {
    static HWND tip = nullptr;
    if (tip && IsWindow(tip)) return tip;
    tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_BALLOON | TTS_ALWAYSTIP | TTS_NOPREFIX,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance(),
                          nullptr);
    if (tip) SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 300);  // long help texts wrap
    return tip;
}

bool attach(HWND control, const char* text) {
    HWND tip = shared();
    if (!tip || !control) return false;
    TTTOOLINFOA ti = toolFor(control);
    ti.lpszText = const_cast<char*>(text);
    if (!SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti))) return false;
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof combo;
    if (GetComboBoxInfo(control, &combo) && combo.hwndItem)
        SetWindowSubclass(combo.hwndItem, relayToCombo, 1, reinterpret_cast<DWORD_PTR>(control));
    return true;
}

void detachAll(HWND window) {
    HWND tip = shared();
    if (!tip) return;
    std::vector<HWND> children;
    EnumChildWindows(window, collectChild, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        TTTOOLINFOA ti = toolFor(child);
        SendMessageA(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

std::string textOf(HWND control) {
    HWND tip = shared();
    if (!tip) return {};
    // The ANSI query gives at most 80 bytes; the wide one gives the whole text.
    wchar_t wide[1024] = {};
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = GetParent(control);
    ti.uId = reinterpret_cast<UINT_PTR>(control);
    ti.lpszText = wide;
    // TTM_GETTEXTW leaves the text empty when there is no such tool.
    SendMessageW(tip, TTM_GETTEXTW, sizeof wide / sizeof wide[0], reinterpret_cast<LPARAM>(&ti));
    char text[2048] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

}  // namespace ui::tooltips
