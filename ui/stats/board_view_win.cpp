#include "ui/stats/board_view.h"

#include <windowsx.h>

#include <algorithm>

#include "ui/common/drawn_controls.h"

namespace stats {

namespace {

const char kClassName[] = "VoStatisticsBoard";
constexpr int kLine = 40;  // pixels a scroll-bar arrow moves
constexpr COLORREF kHotRow = RGB(226, 236, 250);

}  // namespace

bool BoardView::create(HWND parent, int id, const RECT& place, Choose choose) {
    choose_ = std::move(choose);
    const ui::WindowSpec spec{kClassName, "", WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, place.left,
                              place.top, place.right - place.left, place.bottom - place.top, parent, nullptr};
    return createChild(spec, id);
}

void BoardView::show(const Report& report) {
    report_ = &report;
    scroll_.toTop();
    hot_ = pressed_ = -1;
    layOut();
}

LRESULT BoardView::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: {
        // Measured and drawn in the printed sheet's faces, at the screen's resolution.
        measuring_.reset(CreateCompatibleDC(nullptr));
        fonts_ = std::make_unique<printing::SheetFonts>(GetDeviceCaps(measuring_.get(), LOGPIXELSY));
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:  // off screen first, so the board never flickers while it scrolls
        ui::paintBuffered(hwnd(), [this](HDC dc, const RECT& client) { paint(dc, client); });
        return 0;
    case WM_PRINTCLIENT: {
        RECT client;
        GetClientRect(hwnd(), &client);
        paint(reinterpret_cast<HDC>(wp), client);
        return 0;
    }
    case WM_SIZE: onSize(); return 0;
    case WM_VSCROLL: scroll_.onScroll(hwnd(), LOWORD(wp), kLine, board_.height); return 0;
    case WM_MOUSEWHEEL: scrollBy(-GET_WHEEL_DELTA_WPARAM(wp) * kLine / WHEEL_DELTA * 2); return 0;
    case WM_MOUSEMOVE: onMouseMove(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); return 0;
    case WM_MOUSELEAVE: setHot(-1); return 0;
    case WM_LBUTTONDOWN: onButtonDown(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); return 0;
    case WM_LBUTTONUP: onButtonUp(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); return 0;
    case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT && onSetCursor()) return TRUE;
        return defaultProc(msg, wp, lp);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: scroll_.onKey(hwnd(), wp, kLine, board_.height); return 0;
    default: return defaultProc(msg, wp, lp);
    }
}

void BoardView::layOut() {
    if (!exists() || !fonts_) return;
    RECT client;
    GetClientRect(hwnd(), &client);
    board_ = report_ ? layOutBoard(*report_, client.right, printing::measuredDevice(measuring_.get(), *fonts_))
                     : Board{};
    hot_ = pressed_ = -1;
    updateScrollBar();
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void BoardView::onSize() {
    RECT client;
    GetClientRect(hwnd(), &client);
    if (client.right != board_.width)
        layOut();  // the cards find their columns again
    else
        updateScrollBar();
}

void BoardView::paint(HDC dc, const RECT& client) {
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (!fonts_) return;
    const int saved = SaveDC(dc);
    SetViewportOrgEx(dc, 0, -scroll_.position(), nullptr);
    if (hot_ >= 0) {
        const printing::Rect& r = board_.bars[static_cast<std::size_t>(hot_)].rect;
        const RECT row{r.left, r.top, r.right, r.bottom};
        base::ScopedBrush brush(CreateSolidBrush(kHotRow));
        FillRect(dc, &row, brush.get());
    }
    printing::drawPage(dc, board_.picture, 1, *fonts_);
    RestoreDC(dc, saved);
}

void BoardView::updateScrollBar() {
    if (exists()) scroll_.update(hwnd(), board_.height);
}

void BoardView::scrollBy(int pixels) { scroll_.by(hwnd(), pixels, board_.height); }

int BoardView::barAt(int x, int y) const {
    const BarPlace* bar = stats::barAt(board_, x, y + scroll_.position());
    return bar ? static_cast<int>(bar - board_.bars.data()) : -1;
}

void BoardView::setHot(int bar) {
    if (bar == hot_) return;
    hot_ = bar;
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void BoardView::onMouseMove(int x, int y) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd(), 0};
    TrackMouseEvent(&track);
    setHot(barAt(x, y));
}

void BoardView::onButtonDown(int x, int y) {
    SetFocus(hwnd());
    pressed_ = barAt(x, y);
}

// A click is the button going down and up on the same bar.
void BoardView::onButtonUp(int x, int y) {
    const int bar = barAt(x, y);
    const bool clicked = bar >= 0 && bar == pressed_;
    pressed_ = -1;
    if (!clicked || !choose_) return;
    const BarPlace chosen = board_.bars[static_cast<std::size_t>(bar)];
    choose_(chosen.chart, chosen.bar);
}

bool BoardView::onSetCursor() {
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(hwnd(), &p);
    if (barAt(p.x, p.y) < 0) return false;
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    return true;
}

}  // namespace stats
