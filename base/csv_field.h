// One field of a CSV file for a spreadsheet: quoted as RFC 4180 says, in
// GBK (what a spreadsheet on a Chinese system opens without asking).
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

#include <string>
#include <string_view>

namespace base::csv {

// Appends `text` as one field (nothing for the empty text).
void appendField(std::string& out, std::string_view text);

}  // namespace base::csv
