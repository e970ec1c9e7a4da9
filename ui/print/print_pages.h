// Pages of any kind (a unit's record sheet, the statistics with their
// charts) shown in the preview first and printed through the standard print
// dialog on the printer, with the copies and pages the user chose there.
// The pages are laid out for the printer they go to: once for the preview,
// again for the printer and paper chosen in the dialog.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ui/print/sheet_layout.h"

namespace printing {

// Lays the pages out on a device.
using Layout = std::function<Sheet(const Device&)>;

// The preview of the pages over `owner`, run modally; says so instead when
// no printer is installed or the printer cannot be reached. `documentName`
// is the name the print job carries (the printer's queue shows it).
void previewAndPrint(HWND owner, const Layout& layout, const std::string& documentName);

// The print dialog over `owner`, starting on `printer` with `pages` pages
// to choose from, then the job on the printer chosen. Cancelling prints
// nothing and says nothing; a printer that fails on the way ends the job and
// the user is told. True when the job went to the printer whole.
bool printWithDialog(HWND owner, const Layout& layout, const std::string& documentName, const std::string& printer,
                     int pages);

}  // namespace printing
