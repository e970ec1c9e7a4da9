// The preview's picture of one page: the paper in white on a grey ground,
// as wide as the control allows, scrolled up and down when it is taller.
// It draws with the same drawPage() as the printout, scaled.
#pragma once

#include <windows.h>

#include "ui/print/printer_win.h"
#include "ui/print/sheet_layout.h"

namespace printing {

class PageView {
public:
    PageView() = default;
    ~PageView();
    PageView(const PageView&) = delete;
    PageView& operator=(const PageView&) = delete;

    bool create(HWND parent, int id, const RECT& place);
    HWND hwnd() const { return hwnd_; }
    // Shows page `index` of the sheet from its top; both must outlive the view.
    void show(const Sheet& sheet, const SheetFonts& fonts, int index);
    // The paper's place in the control's client area, as shown now.
    RECT paperRect() const;
    void scrollBy(int pixels);

private:
    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void paint(HDC dc, const RECT& client);
    void onScroll(int request);
    void updateScrollBar();
    int paperHeight() const;

    HWND hwnd_ = nullptr;
    const Sheet* sheet_ = nullptr;
    const SheetFonts* fonts_ = nullptr;
    int page_ = 0;
    int scroll_ = 0;  // pixels the paper is moved up
};

}  // namespace printing
