// What the record sheet of one unit says: its name in the title, the
// office's heading, the record number and the print date, and the 71
// fields in field order under the record form's three pages, each as the
// form's label and the value the record list holds; then the unit's findings.
#pragma once

#include <cstdint>
#include <string>

#include "checks/check.h"
#include "records/sql_text.h"
#include "ui/print/sheet_layout.h"

namespace printing {

struct Date {
    int year, month, day;
};

// "2012年9月21日".
std::string dateText(const Date& d);

SheetContent unitSheet(const records::UnitTexts& values, std::int32_t recordNumber, std::string heading,
                       const Date& printed);

// The unit's findings, the group that ends its sheet: a row a finding (its
// rule and kind; what is wrong, the fields with their values and the rule's
// source), or one row saying that none was found; and the rules left
// unchecked for want of the office's figures.
SheetGroup findingsGroup(const checks::Findings& findings);

// The name the print job carries (the printer's queue shows it).
std::string documentName(const records::UnitTexts& values);

}  // namespace printing
