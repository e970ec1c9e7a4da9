// The user's decisions on a comparison list: per unit, and for all units of
// one kind at once. Only what suits the match is taken: a new or blank-keyed
// unit may be added, a different one's values taken into its office unit, an
// ambiguous one's into the candidate the user picks; every unit may be kept
// out. An identical unit is always kept out.
#pragma once

#include <vector>

#include "merge/compare.h"

namespace merge {

// Whether the unit may be given `choice` (Take: into the office's row `target`).
bool allowed(const Comparison& c, Choice choice, int target = -1);

// Sets the choice; false (and nothing changed) when it is not allowed. A
// different unit's Take needs no target: it is the one office unit matched.
bool decide(Comparison& c, Choice choice, int target = -1);

// The same choice for every unit of that match that may take it without a
// target picked by hand; returns how many were set.
int decideAll(std::vector<Comparison>& plan, Match match, Choice choice);

struct PlanCounts {
    int add = 0;
    int take = 0;
};
PlanCounts counts(const std::vector<Comparison>& plan);

}  // namespace merge
