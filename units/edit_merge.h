// An edit saved after someone else changed the same unit: what the form
// started from, what is stored now and what the user typed, merged field by
// field. A field only one side changed takes that side's value; a field
// both changed to different values is a conflict the user decides.
#pragma once

#include <vector>

#include "records/sql_text.h"

namespace units {

struct EditMerge {
    // The typed values with the other side's changes where the user changed
    // nothing; a conflicting field keeps the user's value.
    records::UnitTexts merged;
    std::vector<int> conflicts;  // field numbers, 1 to 71, in order
};

EditMerge mergeEdit(const records::UnitTexts& original, const records::UnitTexts& current,
                    const records::UnitTexts& typed);

}  // namespace units
