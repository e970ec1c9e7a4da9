// How much text one unit's record holds. The Access driver refuses a record
// of more than 2,000 characters outside its long text ("Record is too
// large."), however short each field is: a save is measured against it
// before it is sent.
#pragma once

#include <cstddef>
#include <vector>

#include "records/sql_text.h"

namespace records {

// Characters of one record outside its long text (the remark).
inline constexpr std::size_t kMaxRecordChars = 2000;

// Characters of the unit's fields that count: all but the remark, a GBK
// double-byte character as one.
std::size_t recordChars(const UnitTexts& values);

// Whether the driver would refuse `values` as a record. A unit already
// stored (`stored`: its values now) may stay as large as it was: it is
// refused only when it grows past the limit, so a unit saved where the
// limit does not hold (a server) can still be changed and made smaller.
bool recordTooLarge(const UnitTexts& values, const UnitTexts* stored = nullptr);

// The numbers (1 to 71) of the `count` counting fields that hold the most
// characters, longest first (an earlier field first among equals), empty
// ones left out.
std::vector<int> longestFields(const UnitTexts& values, std::size_t count);

}  // namespace records
