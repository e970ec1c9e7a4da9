// The findings of the listed units as a worklist for a spreadsheet: one
// line a finding, naming its unit (name and the two registration codes),
// the rule, how serious it is, the fields with the values typed, what is
// wrong and the rule's source. Fields written as the list export writes
// them (base::csv::appendField), lines ended by CR LF.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "checks/rules.h"
#include "ui/main/clock_text.h"
#include "units/record_rows.h"

namespace ui::csv {

struct FindingsWritten {
    int units = 0;     // units with findings
    int findings = 0;  // lines below the header
};

// Writes the header line, then the findings of every row's unit in the
// rows' present order (each unit's in the order of the rules), to `write`
// in pieces; stops as soon as `write` returns false and returns false then.
bool writeFindings(const units::RecordRows& rows, const checks::RegionalFigures& figures,
                   const std::function<bool(std::string_view)>& write, FindingsWritten* written = nullptr);

// The file name the export proposes: "检查结果" and the date as YYYYMMDD, ".csv".
std::string findingsFileName(const LocalTime& today);

}  // namespace ui::csv
