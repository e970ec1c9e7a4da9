#include "ui/print/page_view.h"

#include <windowsx.h>

#include <algorithm>

#include "ui/common/drawn_controls.h"
#include "ui/common/window.h"

namespace printing {

namespace {

const char kClassName[] = "VoPageView";
constexpr int kBorder = 16;  // grey around the paper
constexpr int kShadow = 4;
constexpr int kLine = 40;    // pixels a scroll-bar arrow moves
constexpr COLORREF kGround = RGB(128, 128, 128);
constexpr COLORREF kShadowColour = RGB(64, 64, 64);

}  // namespace

bool PageView::create(HWND parent, int id, const RECT& place) {
    const ui::WindowSpec spec{kClassName, "", WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, place.left,
                              place.top, place.right - place.left, place.bottom - place.top, parent, nullptr};
    if (!createChild(spec, id)) return false;
    updateScrollBar();
    return true;
}

void PageView::show(const Sheet& sheet, const SheetFonts& fonts, int index) {
    sheet_ = &sheet;
    fonts_ = &fonts;
    page_ = index;
    scroll_ = 0;
    updateScrollBar();
    InvalidateRect(hwnd(), nullptr, FALSE);
}

LRESULT PageView::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:  // off screen first, so the page never flickers while it scrolls
        ui::paintBuffered(hwnd(), [this](HDC dc, const RECT& client) { paint(dc, client); });
        return 0;
    case WM_PRINTCLIENT: onPrintClient(reinterpret_cast<HDC>(wp)); return 0;
    case WM_SIZE: onSize(); return 0;
    case WM_VSCROLL: onScroll(LOWORD(wp)); return 0;
    case WM_MOUSEWHEEL: scrollBy(-GET_WHEEL_DELTA_WPARAM(wp) * kLine / WHEEL_DELTA * 2); return 0;
    case WM_LBUTTONDOWN: SetFocus(hwnd()); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: onKey(wp); return 0;
    default: return defaultProc(msg, wp, lp);
    }
}

void PageView::onPrintClient(HDC dc) {
    RECT client;
    GetClientRect(hwnd(), &client);
    paint(dc, client);
}

void PageView::onSize() {
    updateScrollBar();
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void PageView::onKey(WPARAM key) {
    if (key == VK_UP) scrollBy(-kLine);
    if (key == VK_DOWN) scrollBy(kLine);
}

RECT PageView::paperRect() const {
    RECT client{};
    GetClientRect(hwnd(), &client);
    RECT r{kBorder, kBorder - scroll_, std::max<LONG>(client.right - kBorder, kBorder + 1), 0};
    r.bottom = r.top + paperHeight();
    return r;
}

int PageView::paperHeight() const {
    if (!sheet_ || sheet_->width <= 0) return 0;
    RECT client{};
    GetClientRect(hwnd(), &client);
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
    if (!exists()) return;
    RECT client;
    GetClientRect(hwnd(), &client);
    const int total = paperHeight() + 2 * kBorder + kShadow;
    scroll_ = std::clamp(scroll_, 0, std::max(0, total - static_cast<int>(client.bottom)));
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, total - 1,
                  static_cast<UINT>(client.bottom), scroll_, 0};
    SetScrollInfo(hwnd(), SB_VERT, &si, TRUE);
}

void PageView::scrollBy(int pixels) {
    const int before = scroll_;
    scroll_ += pixels;
    updateScrollBar();
    if (scroll_ != before) InvalidateRect(hwnd(), nullptr, FALSE);
}

void PageView::onScroll(int request) {
    RECT client;
    GetClientRect(hwnd(), &client);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(hwnd(), SB_VERT, &si);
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
