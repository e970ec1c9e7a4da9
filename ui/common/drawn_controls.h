// The two control classes the program draws itself: panels (picture boxes,
// frames, group boxes and tab pages, which only decorate and pass their
// children's notifications on to the window) and transparent labels (drawn
// over whatever lies beneath them). Both paint off screen, as anything may
// with paintBuffered().
#pragma once

#include <windows.h>

#include <functional>

namespace ui {

enum class PanelKind { Picture, Frame, GroupBox, Page };

// The class names, registered on first use.
const char* panelClass();
const char* labelClass();

// What a panel shows: set once, when it is made.
void setPanelKind(HWND panel, PanelKind kind);
// Picture boxes show a bitmap (not owned; it must outlive the control).
void setPicture(HWND picture, HBITMAP bitmap);
// The window a page shows beneath its controls (not owned).
void setBackdrop(HWND page, HWND backdrop);
// Colour of a label's text.
void setLabelColor(HWND label, COLORREF color);

// Answers WM_PAINT by drawing the client area off screen with `draw` and
// copying it at once, so a window never flickers while it is redrawn.
void paintBuffered(HWND hwnd, const std::function<void(HDC, const RECT& client)>& draw);

}  // namespace ui
