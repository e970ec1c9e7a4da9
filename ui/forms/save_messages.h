// What the record forms tell the user when a save cannot go ahead as asked:
// a value too long for its column, a unit gone, a unit someone else changed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "records/sql_text.h"

namespace forms {

extern const char kSaveCaption[];
extern const char kGoneMessage[];
extern const char kConflictCaption[];

// The field by its label and page, what its column holds and how much it has.
std::string tooLongMessage(int field, int limit, std::size_t chars);

// The unit's fields together hold more than a record takes (`limit`): the
// total, the longest fields by label and page, and the remark for long text.
std::string recordTooLargeMessage(const records::UnitTexts& values, std::size_t limit);

// The fields both the user and someone else changed, to different values
// (`conflicts`, numbers 1 to 71), each with what it was, their value and
// the user's, and the three choices of a Yes/No/Cancel box whose default
// is the third: save the user's values over theirs, take theirs into the
// form, or go back with nothing changed.
std::string conflictMessage(const records::UnitTexts& original, const records::UnitTexts& current,
                            const records::UnitTexts& yours, const std::vector<int>& conflicts);

}  // namespace forms
