// The record list as a CSV file for a spreadsheet: GBK text (what a
// spreadsheet on a Chinese system opens without asking), fields quoted as
// RFC 4180 says, lines ended by CR LF.
//
// A spreadsheet guesses the type of every unquoted and quoted field alike:
// it would turn "000123" into 123, an 18-digit code into 1.23E+17 and
// "=SUM(A1)" into a formula. So a field goes out as it is only when no
// guess can change it: a number in its shortest form (no leading zero, no
// trailing fractional zero, at most nine digits) or a text that starts with
// a Chinese character. Every other text goes out as a formula that yields
// exactly that text, ="...", with a line break as CHAR(10) and the text in
// pieces of at most 255 bytes (the longest literal a formula may hold).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/main/clock_text.h"
#include "units/record_rows.h"

namespace ui::csv {

// Appends `text` as one field.
void appendField(std::string& out, std::string_view text);

// Writes the 71 field names, then every row in its present order, to
// `write` in pieces; stops as soon as `write` returns false and returns
// false then.
bool writeRows(const units::RecordRows& rows, const std::function<bool(std::string_view)>& write);

// The file name the export proposes: "单位信息" and the date as YYYYMMDD, ".csv".
std::string proposedFileName(const LocalTime& today);

}  // namespace ui::csv
