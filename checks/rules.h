// The rules an inspector applies to a unit's record, as a table: one row a
// rule. A row names the fields it reads (by their names in records::kFields)
// and how it reads each, the regional figure it needs if any, the test that
// decides when it fires, its messages and its legal source. Adding a rule
// is adding a row and, when no test fits, a short test function.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <vector>

namespace checks {

enum class Severity : unsigned char {
    Information,      // for the inspector's information only
    Contradiction,    // the record contradicts itself: a data error
    LikelyViolation,  // the figures point at a breach to follow up
};

// The office's regional figures, set by the office (see settings).
enum class Figure : unsigned char { None, MonthlyWage, HourlyWage, DisabilityQuota };

struct RegionalFigures {
    std::optional<double> monthlyWage;      // yuan a month
    std::optional<double> hourlyWage;       // yuan an hour
    std::optional<double> disabilityQuota;  // percent of the employees
    std::optional<double> value(Figure f) const;
};

// How a rule reads one of its fields.
enum class As : unsigned char {
    Number,  // a count or an amount (readNumber)
    Answer,  // yes or no (readAnswer)
    Text,    // taken as typed: a name, a status
};

struct Use {
    const char* field = nullptr;  // the field's name in records::kFields
    As as = As::Number;
};

inline constexpr std::size_t kMaxUses = 14;
inline constexpr std::size_t kMaxCases = 2;

class RuleRun;

struct Rule {
    const char* id;
    Severity severity;
    std::array<Use, kMaxUses> uses;  // those in use first; the rest stay empty
    Figure figure;                   // needed to run; the rule is skipped without it
    void (*test)(RuleRun&);          // fires the rule's findings
    std::array<const char*, kMaxCases> messages;  // one for each way the rule fires
    const char* source;                           // the legal source, or what the rule rests on
};

inline constexpr std::size_t kRuleCount = 30;
extern const std::array<Rule, kRuleCount> kRules;

// Not rules of the table: a field that a rule reads but whose text says no
// number (or no yes/no) is a finding of its own, of the lowest severity.
extern const Rule kUnreadableNumber;
extern const Rule kUnreadableAnswer;

// The fields of each rule of the table (by its place in kRules), worked
// out once from the names.
struct RuleFields {
    std::array<int, kMaxUses> number{};  // field number (1..71) of each use; 0 past the last
    std::size_t count = 0;               // the uses
    bool known = false;                  // every name is a field's (else the rule never runs)
};
const std::array<RuleFields, kRuleCount>& ruleFields();

// Every field the rules read, once, in field order, with how it is read and
// which rules read it: a check reads a unit's fields front to back.
struct FieldRead {
    int field;
    As as;
    std::bitset<kRuleCount> rules;
};
const std::vector<FieldRead>& fieldReads();

}  // namespace checks
