#include "ui/print/print_unit.h"

#include "base/maker.h"
#include "ui/print/sheet_content.h"

namespace printing {

void printUnit(const records::Unit& unit, const checks::RegionalFigures& figures, HWND owner) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    SheetContent content =
        unitSheet(unit.texts, unit.number, base::kProgramHeading, {now.wYear, now.wMonth, now.wDay});
    content.groups.push_back(findingsGroup(checks::check(unit.texts, figures)));
    previewAndPrint(owner, content, documentName(unit.texts));
}

void previewAndPrint(HWND owner, const SheetContent& content, const std::string& name) {
    previewAndPrint(owner, [content](const Device& device) { return layOut(content, device); }, name);
}

}  // namespace printing
