// What the record forms tell the user when a save cannot go ahead as asked:
// a value too long for its column, a unit gone, a unit someone else changed.
#pragma once

#include <cstddef>
#include <string>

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

// The fields someone else changed (stored now vs. what the form started
// from), each with the stored value and the user's, and the three choices
// of a Yes/No/Cancel box: save over them, take them into the form, or go back.
std::string conflictMessage(const records::UnitTexts& original, const records::UnitTexts& current,
                            const records::UnitTexts& yours);

}  // namespace forms
