#include "ui/print/page_view.h"

#include <windowsx.h>

#include <algorithm>

#include "ui/common/controls.h"
#include "ui/common/window.h"

namespace printing {

namespace {

const char kClassName[] = "VoPageView";
constexpr int kBorder = 16;  // grey around the paper
constexpr int kShadow = 4;
constexpr int kLine = 40;    // pixels a scroll-bar arrow moves
constexpr COLORREF kGround = RGB(128, 128, 128);
constexpr COLORREF kShadowColour = RGB(64, 64, 64);

void registerClass(WNDPROC proc) {
    WNDCLASSEXA wc{};
    if (GetClassInfoExA(ui::instance(), kClassName, &wc)) return;
    wc = WNDCLASSEXA{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = ui::instance();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    RegisterClassExA(&wc);
}

}  // namespace

PageView::~PageView() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool PageView::create(HWND parent, int id, const RECT& place) {
    registerClass(&PageView::proc);
    CreateWindowExA(WS_EX_CLIENTEDGE, kClassName, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, place.left,
                    place.top, place.right - place.left, place.bottom - place.top, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ui::instance(), this);
    if (!hwnd_) return false;
    updateScrollBar();
    return true;
}

void PageView::show(const Sheet& sheet, const SheetFonts& fonts, int index) {
    sheet_ = &sheet;
    fonts_ = &fonts;
    page_ = index;
    scroll_ = 0;
    updateScrollBar();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT CALLBACK PageView::proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<PageView*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        self = static_cast<PageView*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return self->onMessage(hwnd, msg, wp, lp);
}

LRESULT PageView::onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:  // off screen first, so the page never flickers while it scrolls
        ui::paintBuffered(hwnd_, [this](HDC dc, const RECT& client) { paint(dc, client); });
        return 0;
    case WM_PRINTCLIENT: {
        RECT client;
        GetClientRect(hwnd_, &client);
        paint(reinterpret_cast<HDC>(wp), client);
        return 0;
    }
    case WM_SIZE: updateScrollBar(); InvalidateRect(hwnd_, nullptr, FALSE); return 0;
    case WM_VSCROLL: onScroll(LOWORD(wp)); return 0;
    case WM_MOUSEWHEEL: scrollBy(-GET_WHEEL_DELTA_WPARAM(wp) * kLine / WHEEL_DELTA * 2); return 0;
    case WM_LBUTTONDOWN: SetFocus(hwnd_); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        if (wp == VK_UP) scrollBy(-kLine);
        if (wp == VK_DOWN) scrollBy(kLine);
        return 0;
    default: return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

RECT PageView::paperRect() const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    RECT r{kBorder, kBorder - scroll_, std::max<LONG>(client.right - kBorder, kBorder + 1), 0};
    r.bottom = r.top + paperHeight();
    return r;
}

int PageView::paperHeight() const {
    if (!sheet_ || sheet_->width <= 0) return 0;
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int width = std::max(1, static_cast<int>(client.right) - 2 * kBorder);
    return MulDiv(width, sheet_->height, sheet_->width);
}

void PageView::paint(HDC dc, const RECT& client) {
    base::ScopedBrush ground(CreateSolidBrush(kGround));
    FillRect(dc, &client, ground.get());
    if (!sheet_ || !fonts_) return;
    const RECT paper = paperRect();
    RECT shadow = paper;
    OffsetRect(&shadow, kShadow, kShadow);
    base::ScopedBrush shadowBrush(CreateSolidBrush(kShadowColour));
    FillRect(dc, &shadow, shadowBrush.get());
    FillRect(dc, &paper, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The sheet's units mapped onto the paper's pixels.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, paper.left, paper.top, paper.right, paper.bottom);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, sheet_->width, sheet_->height, nullptr);
    SetViewportExtEx(dc, paper.right - paper.left, paper.bottom - paper.top, nullptr);
    SetViewportOrgEx(dc, paper.left, paper.top, nullptr);
    drawPage(dc, *sheet_, page_, *fonts_);
    RestoreDC(dc, saved);
}

void PageView::updateScrollBar() {
    if (!hwnd_) return;
    RECT client;
    GetClientRect(hwnd_, &client);
    const int total = paperHeight() + 2 * kBorder + kShadow;
    scroll_ = std::clamp(scroll_, 0, std::max(0, total - static_cast<int>(client.bottom)));
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, total - 1,
                  static_cast<UINT>(client.bottom), scroll_, 0};
    SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
}

void PageView::scrollBy(int pixels) {
    const int before = scroll_;
    scroll_ += pixels;
    updateScrollBar();
    if (scroll_ != before) InvalidateRect(hwnd_, nullptr, FALSE);
}

void PageView::onScroll(int request) {
    RECT client;
    GetClientRect(hwnd_, &client);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(hwnd_, SB_VERT, &si);
    switch (request) {
    case SB_LINEUP: scrollBy(-kLine); break;
    case SB_LINEDOWN: scrollBy(kLine); break;
    case SB_PAGEUP: scrollBy(-static_cast<int>(client.bottom)); break;
    case SB_PAGEDOWN: scrollBy(client.bottom); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: scrollBy(si.nTrackPos - scroll_); break;
    case SB_TOP: scrollBy(-scroll_); break;
    case SB_BOTTOM: scrollBy(si.nMax); break;
    default: break;
    }
}

}  // namespace printing
