// Exporting the record list, as now shown, to a CSV file the user picks.
#pragma once

#include <windows.h>

#include <string>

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

}  // namespace ui
