#include "merge/plan.h"

#include <algorithm>

namespace merge {

namespace {

bool isCandidate(const Comparison& c, int target) {
    return std::find(c.officeRows.begin(), c.officeRows.end(), target) != c.officeRows.end();
}

}  // namespace

bool allowed(const Comparison& c, Choice choice, int target) {
    switch (choice) {
    case Choice::Keep: return true;
    case Choice::Add: return c.match == Match::New || c.match == Match::BlankKey;
    case Choice::Take:
        if (c.match == Match::Different) return target < 0 || target == c.officeRows[0];
        return c.match == Match::Ambiguous && isCandidate(c, target);
    }
    return false;
}

bool decide(Comparison& c, Choice choice, int target) {
    if (!allowed(c, choice, target)) return false;
    c.choice = choice;
    c.target = choice != Choice::Take ? -1 : c.match == Match::Different ? c.officeRows[0] : target;
    return true;
}

int decideAll(std::vector<Comparison>& plan, Match match, Choice choice) {
    int set = 0;
    for (Comparison& c : plan)
        if (c.match == match && decide(c, choice)) ++set;
    return set;
}

PlanCounts counts(const std::vector<Comparison>& plan) {
    PlanCounts n;
    for (const Comparison& c : plan) {
        n.add += c.choice == Choice::Add;
        n.take += c.choice == Choice::Take;
    }
    return n;
}

}  // namespace merge
