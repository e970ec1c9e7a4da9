#include "ui/common/window.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <vector>

namespace ui {

namespace {

std::vector<HWND>& topLevels() {
    static std::vector<HWND> list;
    return list;
}

void registerClass(const char* name, WNDPROC proc, HICON icon) {
    WNDCLASSEXA wc{};
    if (GetClassInfoExA(instance(), name, &wc)) return;
    wc = WNDCLASSEXA{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance();
    wc.hIcon = icon;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

}  // namespace

HINSTANCE instance() { return GetModuleHandleA(nullptr); }

Window::~Window() {
    assert(!hwnd_ && "a derived window must destroy its window in its own destructor");
    destroy();
}

void Window::destroy() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void Window::destroyAll() {
    // Newest first, so owned windows go before their owners.
    auto list = topLevels();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (IsWindow(*it)) DestroyWindow(*it);
}

bool Window::createTopLevel(const WindowSpec& s) {
    registerClass(s.className, &Window::proc, s.icon);
    CreateWindowExA(s.exStyle, s.className, s.title, s.style, s.x, s.y, s.width, s.height, s.owner, nullptr,
                    instance(), this);
    return hwnd_ != nullptr;
}

bool Window::createChild(const WindowSpec& s, int id) {
    registerClass(s.className, &Window::proc, s.icon);
    CreateWindowExA(s.exStyle, s.className, s.title, s.style | WS_CHILD, s.x, s.y, s.width, s.height, s.owner,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance(), this);
    return hwnd_ != nullptr;
}

LRESULT Window::onMessage(UINT msg, WPARAM wp, LPARAM lp) { return defaultProc(msg, wp, lp); }

LRESULT CALLBACK Window::proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // Counted from the start: its creation may show a message box, and
        // whatever runs meanwhile must not take the program for ended.
        if (!(reinterpret_cast<CREATESTRUCTA*>(lp)->style & WS_CHILD)) topLevels().push_back(hwnd);
    }
    if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        LRESULT r = self->onMessage(msg, wp, lp);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        auto& list = topLevels();
        const auto it = std::find(list.begin(), list.end(), hwnd);
        const bool counted = it != list.end();
        if (counted) list.erase(it);
        self->onDestroyed();
        if (counted && list.empty()) PostQuitMessage(0);
        return r;
    }
    return self->onMessage(msg, wp, lp);
}

void runModal(Window& window, HWND owner) {
    if (!window.exists()) return;
    const bool ownerWasEnabled = owner && !EnableWindow(owner, FALSE);
    ShowWindow(window.hwnd(), SW_SHOW);
    MSG m;
    bool quit = false;
    int quitCode = 0;
    while (window.exists()) {
        if (GetMessageA(&m, nullptr, 0, 0) <= 0) {
            quit = true;
            quitCode = static_cast<int>(m.wParam);
            break;
        }
        dispatch(m);
    }
    if (owner && ownerWasEnabled) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    if (quit) PostQuitMessage(quitCode);  // the outer loop must see it too
}

RECT centredInWorkArea(HWND owner, int width, int height) {
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    width = std::min<int>(width, work.right - work.left);
    height = std::min<int>(height, work.bottom - work.top);
    POINT at = centredOver(owner, width, height);
    at.x = std::clamp<LONG>(at.x, work.left, std::max<LONG>(work.left, work.right - width));
    at.y = std::clamp<LONG>(at.y, work.top, std::max<LONG>(work.top, work.bottom - height));
    return {at.x, at.y, at.x + width, at.y + height};
}

POINT centredOver(HWND owner, int width, int height) {
    RECT over{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner) GetWindowRect(owner, &over);
    return {over.left + (over.right - over.left - width) / 2, over.top + (over.bottom - over.top - height) / 2};
}

void dispatch(MSG& m) {
    HWND root = m.hwnd ? GetAncestor(m.hwnd, GA_ROOT) : nullptr;
    if (root && m.message == WM_KEYDOWN && SendMessageA(root, kBeforeDialogKeys, 0, reinterpret_cast<LPARAM>(&m)))
        return;
    if (root && IsDialogMessageA(root, &m)) return;
    TranslateMessage(&m);
    DispatchMessageA(&m);
}

bool pumpPending() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return false;
        }
        dispatch(m);
    }
    return true;
}

void bringToFront(HWND hwnd) {
    if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
    SetForegroundWindow(hwnd);
    BringWindowToTop(hwnd);
}

std::string windowText(HWND hwnd) {
    const int n = GetWindowTextLengthA(hwnd);
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    const int got = GetWindowTextA(hwnd, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return s;
}

}  // namespace ui
