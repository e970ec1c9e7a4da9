#include "ui/print/print_preview.h"

#include <algorithm>

#include "base/resource_ids.h"

namespace printing {

namespace {

using P = PreviewWindow;

const char kClassName[] = "VoPrintPreview";
constexpr int kOuterWidth = 900, kTallest = 1000;
constexpr int kBarHeight = 44;  // the buttons above the page

const ui::ControlSpec kControls[] = {
    {P::kPrint, ui::Kind::Button, "打印", 10, 8, 88, 28},
    {P::kPrevious, ui::Kind::Button, "上一页", 108, 8, 88, 28},
    {P::kNext, ui::Kind::Button, "下一页", 206, 8, 88, 28},
    {P::kClose, ui::Kind::Button, "关闭", 304, 8, 88, 28},
    {P::kPageText, ui::Kind::Label, "", 410, 14, 240, 20},
};

}  // namespace

PreviewWindow::PreviewWindow(Sheet sheet, std::string title, PrintAction print)
    : sheet_(std::move(sheet)), title_(std::move(title)), print_(std::move(print)), fonts_(sheet_.dpiY) {}

PreviewWindow::~PreviewWindow() { destroy(); }

bool PreviewWindow::create(HWND owner) {
    const RECT place = ui::centredInWorkArea(owner, kOuterWidth, kTallest);
    const ui::WindowSpec spec{kClassName,
                              title_.c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN,
                              WS_EX_CONTROLPARENT,
                              place.left,
                              place.top,
                              place.right - place.left,
                              place.bottom - place.top,
                              owner,
                              LoadIconA(ui::instance(), MAKEINTRESOURCEA(IDI_PROGRAM))};
    return createTopLevel(spec);
}

LRESULT PreviewWindow::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: return onCreate() ? 0 : -1;
    case WM_COMMAND:
        if (lp == 0 || HIWORD(wp) == BN_CLICKED) onCommand(LOWORD(wp));
        return 0;
    case WM_SIZE: onSize(); return 0;
    case WM_MOUSEWHEEL:  // whichever control has the focus, the wheel scrolls the page
        if (view_.hwnd()) SendMessageA(view_.hwnd(), msg, wp, lp);
        return 0;
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lp);
        limits->ptMinTrackSize = {480, 320};
        return 0;
    }
    default: return defaultProc(msg, wp, lp);
    }
}

bool PreviewWindow::onCreate() {
    if (!controls_.create(hwnd(), kControls)) return false;
    RECT client;
    GetClientRect(hwnd(), &client);
    if (!view_.create(hwnd(), kView, {0, kBarHeight, client.right, client.bottom})) return false;
    showPage(0);
    return true;
}

void PreviewWindow::onSize() {
    if (!view_.hwnd()) return;
    RECT client;
    GetClientRect(hwnd(), &client);
    SetWindowPos(view_.hwnd(), nullptr, 0, kBarHeight, client.right, std::max(0L, client.bottom - kBarHeight),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void PreviewWindow::onCommand(int id) {
    switch (id) {
    case kPrint: print(); break;
    case kPrevious: showPage(page_ - 1); break;
    case kNext: showPage(page_ + 1); break;
    case kClose:
    case IDCANCEL: destroy(); break;  // the close button, or Esc
    default: break;
    }
}

void PreviewWindow::showPage(int index) {
    const int count = static_cast<int>(sheet_.pages.size());
    page_ = std::clamp(index, 0, std::max(0, count - 1));
    view_.show(sheet_, fonts_, page_);
    SetWindowTextA(controls_[kPageText], pageFooter(page_ + 1, count).c_str());
    EnableWindow(controls_[kPrevious], page_ > 0);
    EnableWindow(controls_[kNext], page_ + 1 < count);
    // A button that went grey with the focus on it hands the focus to the page.
    HWND focus = GetFocus();
    if (focus && GetAncestor(focus, GA_ROOT) == hwnd() && !IsWindowEnabled(focus)) SetFocus(view_.hwnd());
}

void PreviewWindow::print() {
    ui::OnceAtATime once(printing_);
    if (!once || !print_) return;
    if (print_(hwnd(), static_cast<int>(sheet_.pages.size())) && exists()) destroy();
}

}  // namespace printing
