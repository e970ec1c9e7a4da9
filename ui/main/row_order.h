// The order of the record list's rows when the user sorts by a column, as a
// spreadsheet sorts: cells that are decimal numbers by value, before the
// other texts, which go by their GBK bytes (GB2312's first-level characters
// are coded in pinyin order, which is the order a Chinese reader expects).
// Descending is the same order reversed (texts first, then numbers), except
// that empty cells go last in both directions. Rows that compare equal keep
// the order they had, so sorting by one column and then another sorts by
// the second and, within it, by the first.
#pragma once

#include <string_view>
#include <vector>

#include "units/record_rows.h"

namespace ui {

// An optional sign, digits with at most one decimal point, at least one
// digit; nothing else, not even blanks.
bool isDecimalNumber(std::string_view text);

// Whether every non-empty cell is a decimal number.
bool isNumberColumn(const std::vector<std::string_view>& cells);

// The order to show the rows in: element i is the present index of the row
// to show at i. `cells` holds one cell per row, in the present order.
std::vector<int> sortedOrder(const std::vector<std::string_view>& cells, bool descending);

// Where each row went: element r is the new index of the row that was at r
// before `order` (as sortedOrder gives it) was applied.
std::vector<int> newPositions(const std::vector<int>& order);

// Sorts `rows` by `column`; returns the order it put them in (as sortedOrder).
std::vector<int> sortRows(units::RecordRows& rows, int column, bool descending);

}  // namespace ui
