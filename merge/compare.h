// Each unit of an exchanged file matched with the office's units by its key
// (keys.h), and what the user decided for it. The list of comparisons is the
// merge's plan: nothing is written until it is applied (apply.h).
#pragma once

#include <vector>

#include "merge/keys.h"
#include "units/record_rows.h"

namespace merge {

enum class Match {
    New,        // no unit of the office has its key
    Identical,  // one has, with all 71 fields the same
    Different,  // one has, with some fields not the same
    Ambiguous,  // several have: shown with all of them, never guessed
    BlankKey,   // the three key fields are all blank: it cannot be matched
};

// What becomes of the file's unit.
enum class Choice {
    Keep,  // nothing: the office keeps what it has
    Add,   // added as a new unit of the office
    Take,  // its values go into the office's unit `target`
};

struct Comparison {
    int fileRow = 0;
    Match match = Match::New;
    KeyKind key = KeyKind::None;
    // The office's rows with the same key: one, or every candidate when ambiguous.
    std::vector<int> officeRows;
    // Different: the numbers (1..71) of the fields that differ.
    std::vector<int> differing;
    // How many units of the file carry this key (more than one: the file repeats it).
    int sameKeyInFile = 1;
    Choice choice = Choice::Keep;
    int target = -1;  // Take: the office's row
};

// One comparison for each row of `file`, in its order, every choice Keep.
// The rows' texts are compared byte by byte; only the keys are trimmed.
std::vector<Comparison> compare(const units::RecordRows& office, const units::RecordRows& file);

// The numbers (1..71) of the fields in which the two units differ.
std::vector<int> differingFields(const records::UnitCells& a, const records::UnitCells& b);

}  // namespace merge
