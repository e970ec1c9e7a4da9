// Exporting the record list, as now shown, to a CSV file the user picks;
// and the findings of its units, as a worklist.
#pragma once

#include <windows.h>

#include <string>

#include "checks/rules.h"
#include "units/record_rows.h"

namespace ui {

struct ExportResult {
    bool ok = false;
    std::string error;  // why it failed, in the user's words
};

// Writes the rows to `path` through a new temporary file in the same
// folder, which replaces `path` only once it is complete: a failure leaves
// `path` as it was and no temporary file behind.
ExportResult writeExportFile(const std::string& path, const units::RecordRows& rows);

// The pop-up menu's export: a save dialog proposing "单位信息YYYYMMDD.csv" in
// the user's documents folder, the file, and one message with the outcome.
void exportRows(HWND owner, const units::RecordRows& rows);

// The pop-up menu's export of the findings: a save dialog proposing
// "检查结果YYYYMMDD.csv", the file (a line a finding of the rows' units,
// under the office's `figures`), and one message with the outcome, naming
// the rules left unchecked for want of a figure.
void exportFindings(HWND owner, const units::RecordRows& rows, const checks::RegionalFigures& figures);

}  // namespace ui
