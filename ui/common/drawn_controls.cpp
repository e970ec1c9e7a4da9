#include "ui/common/drawn_controls.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/scoped.h"
#include "ui/common/fonts.h"
#include "ui/common/text_lines.h"
#include "ui/common/window.h"

namespace ui {

namespace {

const char kPanelClass[] = "VoPanel";
const char kLabelClass[] = "VoTransparentLabel";

// Window extra bytes of the panel and label classes.
constexpr int kSlotKind = 0;                           // PanelKind of the panel
constexpr int kSlotBitmap = sizeof(LONG_PTR);          // HBITMAP of a picture
constexpr int kSlotBackdrop = sizeof(LONG_PTR);        // HWND a page shows beneath
constexpr int kSlotFont = 0;                           // HFONT of a label
constexpr int kSlotColor = sizeof(LONG_PTR);           // COLORREF of a label
constexpr int kExtraBytes = 2 * sizeof(LONG_PTR);

// An etched frame; a caption, when the box has one, sits in a gap of its top edge.
void paintGroupBox(HWND hwnd, HDC dc, RECT rc) {
    const std::string caption = windowText(hwnd);
    if (caption.empty()) {
        DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT);
        return;
    }
    base::SelectObjectScope keepFont(dc, uiFont());
    SIZE extent{};
    GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    RECT frame = rc;
    frame.top += extent.cy / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    RECT gap{8, 0, 8 + extent.cx + 4, extent.cy};
    FillRect(dc, &gap, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    TextOutA(dc, gap.left + 2, 0, caption.c_str(), static_cast<int>(caption.size()));
}

// Draws into `dc` what `source` shows beneath `hwnd`. The origin moves by
// an offset, so that a label on a page on a tab control comes out right.
void paintBeneath(HWND hwnd, HWND source, HDC dc) {
    POINT origin{0, 0};
    MapWindowPoints(hwnd, source, &origin, 1);
    POINT old;
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, &old);
    SendMessageA(source, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SendMessageA(source, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

void paintPanel(HWND hwnd, HDC dc) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    const auto kind = static_cast<PanelKind>(GetWindowLongPtrA(hwnd, kSlotKind));
    if (kind == PanelKind::Page) {
        if (auto backdrop = reinterpret_cast<HWND>(GetWindowLongPtrA(hwnd, kSlotBackdrop))) {
            paintBeneath(hwnd, backdrop, dc);
            return;
        }
    }
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    if (kind == PanelKind::Picture) {
        if (auto bmp = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(hwnd, kSlotBitmap))) {
            BITMAP info{};
            GetObjectA(bmp, sizeof info, &info);
            base::ScopedDC mem(CreateCompatibleDC(dc));
            base::SelectObjectScope keep(mem.get(), bmp);
            SetStretchBltMode(dc, HALFTONE);
            StretchBlt(dc, 0, 0, rc.right, rc.bottom, mem.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        }
    } else if (kind == PanelKind::GroupBox) {
        paintGroupBox(hwnd, dc, rc);
    } else if (kind == PanelKind::Frame) {
        DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT);
    }
}

LRESULT CALLBACK panelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paintPanel(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: paintPanel(hwnd, reinterpret_cast<HDC>(wp)); return 0;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CONTEXTMENU:
        // A container is only decoration: its children talk to the window.
        return SendMessageA(GetParent(hwnd), msg, wp, lp);
    default: return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

// One line centred vertically, or lines broken at the label's width from
// the top, brought closer together when that is what it takes to fit.
void drawLabelText(HWND hwnd, HDC dc, RECT rc) {
    const std::string text = windowText(hwnd);
    const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    const UINT align = DT_NOPREFIX | DT_SINGLELINE | ((style & SS_CENTER) ? DT_CENTER : DT_LEFT);
    if (style & SS_LEFTNOWORDWRAP) {
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rc, align | DT_VCENTER);
        return;
    }
    // Broken as the form measured the label when it fitted it into its place.
    const auto lines = breakLines(text, rc.right, [dc](std::string_view s) { return inkWidth(dc, s); });
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    const int step = lineStep(static_cast<int>(lines.size()), rc.bottom, tm.tmHeight,
                              tm.tmHeight - tm.tmInternalLeading);
    RECT line = rc;
    for (std::string_view l : lines) {
        DrawTextA(dc, l.data(), static_cast<int>(l.size()), &line, align | DT_TOP);
        line.top += step;
    }
}

LRESULT CALLBACK labelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
        // Off screen, so the label never flickers through its parent's repaint.
        paintBuffered(hwnd, [hwnd](HDC dc, const RECT& rc) {
            paintBeneath(hwnd, GetParent(hwnd), dc);
            auto font = reinterpret_cast<HFONT>(GetWindowLongPtrA(hwnd, kSlotFont));
            base::SelectObjectScope keepFont(dc, font ? font : uiFont());
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, static_cast<COLORREF>(GetWindowLongPtrA(hwnd, kSlotColor)));
            drawLabelText(hwnd, dc, rc);
        });
        return 0;
    case WM_SETFONT:
        SetWindowLongPtrA(hwnd, kSlotFont, static_cast<LONG_PTR>(wp));
        if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETFONT: return GetWindowLongPtrA(hwnd, kSlotFont);
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProcA(hwnd, msg, wp, lp);
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    case WM_NCHITTEST: return HTTRANSPARENT;
    default: return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

void registerClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = panelProc;
    wc.cbWndExtra = kExtraBytes;
    wc.hInstance = instance();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kPanelClass;
    RegisterClassExA(&wc);
    wc.lpfnWndProc = labelProc;
    wc.lpszClassName = kLabelClass;
    RegisterClassExA(&wc);
}

}  // namespace

const char* panelClass() {
    registerClasses();
    return kPanelClass;
}

const char* labelClass() {
    registerClasses();
    return kLabelClass;
}

void setPanelKind(HWND panel, PanelKind kind) { SetWindowLongPtrA(panel, kSlotKind, static_cast<LONG_PTR>(kind)); }

void setPicture(HWND picture, HBITMAP bitmap) {
    SetWindowLongPtrA(picture, kSlotBitmap, reinterpret_cast<LONG_PTR>(bitmap));
    InvalidateRect(picture, nullptr, TRUE);
}

void setBackdrop(HWND page, HWND backdrop) {
    SetWindowLongPtrA(page, kSlotBackdrop, reinterpret_cast<LONG_PTR>(backdrop));
    InvalidateRect(page, nullptr, TRUE);
}

void setLabelColor(HWND label, COLORREF color) {
    SetWindowLongPtrA(label, kSlotColor, static_cast<LONG_PTR>(color));
    InvalidateRect(label, nullptr, FALSE);
}

void paintBuffered(HWND hwnd, const std::function<void(HDC, const RECT& client)>& draw) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    base::ScopedDC mem(CreateCompatibleDC(dc));
    base::ScopedBitmap canvas(CreateCompatibleBitmap(dc, std::max(1L, client.right), std::max(1L, client.bottom)));
    {
        base::SelectObjectScope keep(mem.get(), canvas.get());
        draw(mem.get(), client);
        BitBlt(dc, 0, 0, client.right, client.bottom, mem.get(), 0, 0, SRCCOPY);
    }
    EndPaint(hwnd, &ps);
}

}  // namespace ui
