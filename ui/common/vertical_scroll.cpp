#include "ui/common/vertical_scroll.h"

#include <algorithm>

namespace ui {

namespace {

int clientHeight(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return static_cast<int>(client.bottom);
}

}  // namespace

void VerticalScroll::update(HWND window, int total) {
    const int page = clientHeight(window);
    position_ = std::clamp(position_, 0, std::max(0, total - page));
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, std::max(0, total - 1),
                  static_cast<UINT>(page), position_, 0};
    SetScrollInfo(window, SB_VERT, &si, TRUE);
}

void VerticalScroll::by(HWND window, int pixels, int total) {
    const int before = position_;
    position_ += pixels;
    update(window, total);
    if (position_ != before) InvalidateRect(window, nullptr, FALSE);
}

void VerticalScroll::onScroll(HWND window, int request, int line, int total) {
    const int page = clientHeight(window);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(window, SB_VERT, &si);
    switch (request) {
    case SB_LINEUP: by(window, -line, total); break;
    case SB_LINEDOWN: by(window, line, total); break;
    case SB_PAGEUP: by(window, -page, total); break;
    case SB_PAGEDOWN: by(window, page, total); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: by(window, si.nTrackPos - position_, total); break;
    case SB_TOP: by(window, -position_, total); break;
    case SB_BOTTOM: by(window, total, total); break;
    default: break;
    }
}

bool VerticalScroll::onKey(HWND window, WPARAM key, int line, int total) {
    switch (key) {
    case VK_UP: onScroll(window, SB_LINEUP, line, total); return true;
    case VK_DOWN: onScroll(window, SB_LINEDOWN, line, total); return true;
    case VK_PRIOR: onScroll(window, SB_PAGEUP, line, total); return true;
    case VK_NEXT: onScroll(window, SB_PAGEDOWN, line, total); return true;
    case VK_HOME: onScroll(window, SB_TOP, line, total); return true;
    case VK_END: onScroll(window, SB_BOTTOM, line, total); return true;
    default: return false;
    }
}

}  // namespace ui
