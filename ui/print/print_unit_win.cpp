#include "ui/print/print_unit.h"

#include <commdlg.h>

#include <cstring>
#include <vector>

#include "ui/common/message_box.h"
#include "ui/main/main_window.h"
#include "ui/print/print_job.h"
#include "ui/print/print_preview.h"
#include "ui/print/printer_win.h"
#include "ui/print/sheet_content.h"

namespace printing {

void printUnit(ui::MainWindow& main, int row, HWND owner) {
    records::UnitTexts values;
    std::int32_t number = 0;
    if (!main.unitAt(row, number, values)) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    const SheetContent content =
        unitSheet(values, number, ui::windowText(main.control(ui::MainWindow::kBannerTitle)),
                  {now.wYear, now.wMonth, now.wDay});
    previewAndPrint(owner, content, documentName(values));
}

void previewAndPrint(HWND owner, const SheetContent& content, const std::string& name) {
    previewAndPrint(owner, [content](const Device& device) { return layOut(content, device); }, name);
}

}  // namespace printing
