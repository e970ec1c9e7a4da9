// The main window's print command: the unit of a list row on its record
// sheet, shown in the preview first, printed through the standard print
// dialog on the printer, with the copies and pages the user chose there.
#pragma once

#include <windows.h>

#include <string>

#include "ui/print/print_pages.h"
#include "ui/print/sheet_layout.h"

namespace ui {
class MainWindow;
}

namespace printing {

// The unit of record-list row `row` as the list holds it (its 71 values and
// record number), under the office's heading (the main window's banner
// title), dated today; the preview runs modally over `owner`.
void printUnit(ui::MainWindow& main, int row, HWND owner);

// The preview of `content` over `owner`; says so instead when no printer is
// installed or the printer cannot be reached.
void previewAndPrint(HWND owner, const SheetContent& content, const std::string& documentName);

}  // namespace printing
