// Rows of units given by their key fields (and a phone, field 8), for the
// tests of matching an exchanged file with the office's units.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "units/record_rows.h"

namespace vo_test_files {

struct KeyedUnit {
    const char* registration;
    const char* organisation;
    const char* name;
    const char* phone = "";  // field 8
};

// The units in their order, numbered from `first`.
inline units::RecordRows keyedRows(std::initializer_list<KeyedUnit> units, std::int32_t first = 101) {
    units::RecordRows out;
    for (const KeyedUnit& u : units) {
        const int r = out.append(first++);
        out.setText(r, 0, u.registration);
        out.setText(r, 1, u.organisation);
        out.setText(r, 2, u.name);
        out.setText(r, 7, u.phone);
    }
    return out;
}

}  // namespace vo_test_files
