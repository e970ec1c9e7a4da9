// The main window's print command: a unit on its record sheet, shown in the
// preview first, printed through the standard print dialog on the printer,
// with the copies and pages the user chose there.
#pragma once

#include <windows.h>

#include <string>

#include "checks/rules.h"
#include "records/unit.h"
#include "ui/print/print_pages.h"
#include "ui/print/sheet_layout.h"

namespace printing {

// `unit` (its 71 values and record number) under the office's heading,
// dated today, with its findings under the office's `figures`; the preview
// runs modally over `owner`.
void printUnit(const records::Unit& unit, const checks::RegionalFigures& figures, HWND owner);

// The preview of `content` over `owner`; says so instead when no printer is
// installed or the printer cannot be reached.
void previewAndPrint(HWND owner, const SheetContent& content, const std::string& documentName);

}  // namespace printing
