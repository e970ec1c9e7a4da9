#include "ui/print/print_pages.h"

#include <commdlg.h>

#include <cstring>
#include <vector>

#include "ui/common/message_box.h"
#include "ui/print/print_job.h"
#include "ui/print/print_preview.h"
#include "ui/print/printer_win.h"

namespace printing {

namespace {

const char kCannotPrint[] = "无法打印";
const char kPrintFailed[] = "打印出错";
const char kNoPrinter[] = "这台电脑还没有安装打印机，无法打印。\r\n请先在Windows的“设备和打印机”中添加打印机，再打印。";
const char kNotStarted[] = "打印机没有接受这份打印任务，什么也没有打印。\r\n请检查打印机后再试。";
const char kAborted[] = "打印过程中打印机出错，这次打印已经取消。\r\n请检查打印机后重新打印。";
const char kNoPages[] = "所选的页码范围内没有可以打印的页。";

std::string unreachable(const std::string& printer) {
    return "无法使用打印机“" + printer + "”。\r\n请检查打印机是否连接好、设置是否正确。";
}

inline void freeGlobal(HGLOBAL h) { GlobalFree(h); }
using ScopedGlobal = base::Scoped<HGLOBAL, freeGlobal>;

// The dialog's starting printer: the one the preview was laid out on.
HGLOBAL devNames(const std::string& printer) {
    const char driver[] = "winspool";
    const std::size_t chars = sizeof(DEVNAMES) + sizeof driver + printer.size() + 2;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, chars);
    if (!h) return nullptr;
    auto* names = static_cast<DEVNAMES*>(GlobalLock(h));
    char* base = reinterpret_cast<char*>(names);
    names->wDriverOffset = sizeof(DEVNAMES);
    std::memcpy(base + names->wDriverOffset, driver, sizeof driver);
    names->wDeviceOffset = static_cast<WORD>(names->wDriverOffset + sizeof driver);
    std::memcpy(base + names->wDeviceOffset, printer.c_str(), printer.size() + 1);
    names->wOutputOffset = static_cast<WORD>(names->wDeviceOffset + printer.size() + 1);  // an empty port
    names->wDefault = 0;
    GlobalUnlock(h);
    return h;
}

// The job on a printer's device context, page by page.
class GdiTarget : public PrintTarget {
public:
    GdiTarget(HDC dc, const Sheet& sheet, const Device& device, const SheetFonts& fonts, const std::string& name)
        : dc_(dc), sheet_(sheet), device_(device), fonts_(fonts), name_(name) {}
    bool startDocument() override {
        DOCINFOA doc{};
        doc.cbSize = sizeof doc;
        doc.lpszDocName = name_.c_str();
        return StartDocA(dc_, &doc) > 0;
    }
    bool startPage() override {
        if (StartPage(dc_) <= 0) return false;
        // The device's origin is the corner of its printable part; the sheet's is the paper's.
        SetMapMode(dc_, MM_TEXT);
        SetWindowOrgEx(dc_, device_.printable.left, device_.printable.top, nullptr);
        return true;
    }
    bool drawPage(int index) override { return printing::drawPage(dc_, sheet_, index, fonts_); }
    bool endPage() override { return EndPage(dc_) > 0; }
    bool endDocument() override { return EndDoc(dc_) > 0; }
    void abortDocument() override { AbortDoc(dc_); }

private:
    HDC dc_;
    const Sheet& sheet_;
    const Device& device_;
    const SheetFonts& fonts_;
    const std::string& name_;
};

}  // namespace

void previewAndPrint(HWND owner, const Layout& layout, const std::string& name) {
    if (PreviewWindow* open = PreviewWindow::open()) {
        ui::bringToFront(open->hwnd());
        return;
    }
    const std::string printer = choosePrinter();
    if (printer.empty()) {
        ui::message(kNoPrinter, kCannotPrint, ui::kWarning);
        return;
    }
    const base::ScopedDC dc = printerDc(printer);
    if (!dc) {
        ui::message(unreachable(printer).c_str(), kCannotPrint, ui::kError);
        return;
    }
    const SheetFonts fonts(GetDeviceCaps(dc.get(), LOGPIXELSY));
    Sheet sheet = layout(measuredDevice(dc.get(), fonts));
    auto print = [layout, name, printer](HWND window, int pages) {
        return printWithDialog(window, layout, name, printer, pages);
    };
    ui::runModalOnce<PreviewWindow>(owner, std::move(sheet), "打印预览 - " + name, std::move(print));
}

bool printWithDialog(HWND owner, const Layout& layout, const std::string& name, const std::string& printer,
                     int pages) {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = owner;
    pd.hDevNames = devNames(printer);
    pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_ALLPAGES;
    pd.nMinPage = 1;
    pd.nMaxPage = static_cast<WORD>(std::max(1, pages));
    pd.nFromPage = 1;
    pd.nToPage = pd.nMaxPage;
    pd.nCopies = 1;
    const BOOL chosen = PrintDlgA(&pd);
    const ScopedGlobal keepNames(pd.hDevNames), keepMode(pd.hDevMode);
    const base::ScopedDC dc(pd.hDC);
    if (!chosen) {
        const DWORD error = CommDlgExtendedError();
        if (error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES)
            ui::message(kNoPrinter, kCannotPrint, ui::kWarning);
        else if (error != 0)
            ui::message(unreachable(printer).c_str(), kCannotPrint, ui::kError);
        return false;  // cancelled: nothing printed, nothing said
    }
    if (!dc) {
        ui::message(unreachable(printer).c_str(), kCannotPrint, ui::kError);
        return false;
    }
    // Laid out again for the printer and paper chosen.
    const SheetFonts fonts(GetDeviceCaps(dc.get(), LOGPIXELSY));
    const Device device = measuredDevice(dc.get(), fonts);
    const Sheet sheet = layout(device);
    PrintRequest request;
    if (pd.Flags & PD_PAGENUMS) {
        request.fromPage = pd.nFromPage;
        request.toPage = pd.nToPage;
    }
    request.copies = pd.nCopies;
    request.collate = (pd.Flags & PD_COLLATE) != 0;
    const std::vector<int> order = pageOrder(static_cast<int>(sheet.pages.size()), request);
    if (order.empty()) {
        ui::message(kNoPages, kCannotPrint, ui::kWarning);
        return false;
    }
    GdiTarget target(dc.get(), sheet, device, fonts, name);
    switch (runJob(target, order)) {
    case JobResult::Printed: return true;
    case JobResult::NotStarted: ui::message(kNotStarted, kPrintFailed, ui::kError); return false;
    case JobResult::Aborted: ui::message(kAborted, kPrintFailed, ui::kError); return false;
    }
    return false;
}

}  // namespace printing
