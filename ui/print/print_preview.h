// The print preview: the record sheet page by page as the printer will
// print it, with "打印" (the print dialog, then the job) and "关闭".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/common/controls.h"
#include "ui/common/window.h"
#include "ui/print/page_view.h"
#include "ui/print/printer_win.h"
#include "ui/print/sheet_layout.h"

namespace printing {

class PreviewWindow : public ui::SingleWindow<PreviewWindow> {
public:
    enum Id { kPrint = 101, kPrevious, kNext, kClose, kPageText, kView };

    // Prints what the preview shows, asking the user first; true when it
    // printed (the preview then closes). Given the window and the number of
    // pages shown.
    using PrintAction = std::function<bool(HWND window, int pages)>;

    PreviewWindow(Sheet sheet, std::string title, PrintAction print);
    ~PreviewWindow() override;
    bool create(HWND owner);

    HWND control(int id) const { return id == kView ? view_.hwnd() : controls_[id]; }
    const Sheet& sheet() const { return sheet_; }
    int shownPage() const { return page_; }  // from 0
    void showPage(int index);
    const PageView& view() const { return view_; }

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    bool onCreate();
    void onCommand(int id);
    void onSize();
    void print();

    Sheet sheet_;
    std::string title_;
    PrintAction print_;
    SheetFonts fonts_;
    ui::Controls controls_;
    PageView view_;
    int page_ = 0;
    bool printing_ = false;
};

}  // namespace printing
