// The vertical scroll bar of a window whose content is taller than its
// client area: how far the content is moved up, kept within the content,
// and the bar's and the keys' requests turned into moves. The window says
// how tall its content is at each call.
#pragma once

#include <windows.h>

namespace ui {

class VerticalScroll {
public:
    // Pixels the content is moved up.
    int position() const { return position_; }
    void toTop() { position_ = 0; }
    // Sets the bar for content `total` pixels tall, the position kept within it.
    void update(HWND window, int total);
    // Moves by `pixels` within the content; repaints the window when it moved.
    void by(HWND window, int pixels, int total);
    // Answers WM_VSCROLL's request; an arrow moves `line` pixels.
    void onScroll(HWND window, int request, int line, int total);
    // Answers the arrow, page, home and end keys; false for any other key.
    bool onKey(HWND window, WPARAM key, int line, int total);

private:
    int position_ = 0;
};

}  // namespace ui
