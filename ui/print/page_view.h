// The preview's picture of one page: the paper in white on a grey ground,
// as wide as the control allows, scrolled up and down when it is taller.
// It draws with the same drawPage() as the printout, scaled.
#pragma once

#include <windows.h>

#include "ui/common/vertical_scroll.h"
#include "ui/common/window.h"
#include "ui/print/printer_win.h"
#include "ui/print/sheet_layout.h"

namespace printing {

class PageView : public ui::Window {
public:
    PageView() = default;
    ~PageView() override { destroy(); }

    bool create(HWND parent, int id, const RECT& place);
    // Shows page `index` of the sheet from its top; both must outlive the view.
    void show(const Sheet& sheet, const SheetFonts& fonts, int index);
    // The paper's place in the control's client area, as shown now.
    RECT paperRect() const;
    void scrollBy(int pixels);

private:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void paint(HDC dc, const RECT& client);
    void onPrintClient(HDC dc);
    void onSize();
    void updateScrollBar();
    int paperHeight() const;
    int contentHeight() const;  // the paper with the grey around it

    const Sheet* sheet_ = nullptr;
    const SheetFonts* fonts_ = nullptr;
    int page_ = 0;
    ui::VerticalScroll scroll_;
};

}  // namespace printing
