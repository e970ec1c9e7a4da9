// The record list as a CSV file for a spreadsheet: every cell written by
// base::csv::appendField (GBK, quoted as RFC 4180 says, each text kept as
// typed), lines ended by CR LF.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/main/clock_text.h"
#include "units/record_rows.h"

namespace ui::csv {

// Writes the 71 field names, then every row in its present order, to
// `write` in pieces; stops as soon as `write` returns false and returns
// false then.
bool writeRows(const units::RecordRows& rows, const std::function<bool(std::string_view)>& write);

// The file name the export proposes: "单位信息" and the date as YYYYMMDD, ".csv".
std::string proposedFileName(const LocalTime& today);

// For writers of many lines: writes `out` once it holds a piece's worth
// (about a megabyte) and empties it, so that a large file takes few writes
// and little memory; false when the write failed.
bool writeWhenFull(std::string& out, const std::function<bool(std::string_view)>& write);

// `name`, the date as YYYYMMDD and ".csv".
std::string datedFileName(const char* name, const LocalTime& today);

}  // namespace ui::csv
