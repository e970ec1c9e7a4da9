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
    scroll_.toTop();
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
    case WM_VSCROLL: scroll_.onScroll(hwnd(), LOWORD(wp), kLine, contentHeight()); return 0;
    case WM_MOUSEWHEEL: scrollBy(-GET_WHEEL_DELTA_WPARAM(wp) * kLine / WHEEL_DELTA * 2); return 0;
    case WM_LBUTTONDOWN: SetFocus(hwnd()); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: scroll_.onKey(hwnd(), wp, kLine, contentHeight()); return 0;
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

RECT PageView::paperRect() const {
    RECT client{};
    GetClientRect(hwnd(), &client);
    RECT r{kBorder, kBorder - scroll_.position(), std::max<LONG>(client.right - kBorder, kBorder + 1), 0};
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

int PageView::contentHeight() const { return paperHeight() + 2 * kBorder + kShadow; }

void PageView::updateScrollBar() {
    if (exists()) scroll_.update(hwnd(), contentHeight());
}

void PageView::scrollBy(int pixels) { scroll_.by(hwnd(), pixels, contentHeight()); }

}  // namespace printing
