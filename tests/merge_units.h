// The office's units and a colleague's exchanged file with one unit of every
// kind of match, for the tests of a merge: natively and under Wine, through
// the merge window.
#pragma once

#include <vector>

#include "tests/unit_database.h"

namespace vo_test_files {

// A unit with its registration number, name and phone; the other fields tagged by the name.
inline records::UnitTexts mergeUnit(const char* registration, const char* name, const char* phone = "") {
    records::UnitTexts u = taggedUnit(name);
    u[0] = registration;
    u[1] = "";
    u[2] = name;
    u[7] = phone;
    return u;
}

// The office: one unit the file holds alike, one it holds otherwise, two
// with one key (one with blanks around it), and one without a key.
inline const std::vector<records::UnitTexts> kOfficeUnits = {
    mergeUnit("R1", "甲"), mergeUnit("R2", "乙", "111"), mergeUnit("R3", "丙一"), mergeUnit(" R3", "丙二"), mergeUnit("", ""),
};
// The colleague's file: identical, different, ambiguous, new, blank-keyed,
// and new by its organisation code.
inline std::vector<records::UnitTexts> exchangedUnits() {
    records::UnitTexts byCode = mergeUnit("", "新二");
    byCode[1] = "O6";
    return {mergeUnit("R1", "甲"), mergeUnit("R2", "乙", "222"), mergeUnit("R3", "丙"),
            mergeUnit("R9", "新"),  mergeUnit("", ""),            byCode};
}

}  // namespace vo_test_files
