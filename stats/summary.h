// The office's figures over a set of units (all of them, or what a search
// left in the list): how many units by status, level, grid and type; the
// totals of the staff counts and the arrears; the written-contract and the
// insurance rate; and how many units have each finding of the unit checks.
// Every group keeps its units, so that a chart's bar can name exactly them.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks/rules.h"
#include "records/unit.h"

namespace stats {

// The units a summary covers, however their holder keeps them.
class Units {
public:
    using Texts = records::UnitCells;
    virtual ~Units() = default;
    virtual std::size_t size() const = 0;
    virtual std::int32_t number(std::size_t i) const = 0;
    // The 71 texts of unit i, field k + 1 at index k; valid until the next call.
    virtual Texts texts(std::size_t i) const = 0;
};

// Units held as records::Unit.
class UnitList : public Units {
public:
    explicit UnitList(const std::vector<records::Unit>& units) : units_(units) {}
    std::size_t size() const override { return units_.size(); }
    std::int32_t number(std::size_t i) const override { return units_[i].number; }
    Texts texts(std::size_t i) const override;

private:
    const std::vector<records::Unit>& units_;
};

// A unit by its place among the units summarised (from 0).
using Index = std::uint32_t;

// ---- What is counted: one row a chart or a figure, fields named as in records::kFields.

// Units counted by the value of one field: one chart each.
struct Grouping {
    const char* field;
};
inline constexpr std::size_t kGroupingCount = 6;
extern const std::array<Grouping, kGroupingCount> kGroupings;

// A field added up over the units, read leniently as the unit checks read it.
struct Total {
    const char* field;
    const char* unit;  // what the sum counts: "人", "元"
};
inline constexpr std::size_t kTotalCount = 6;
extern const std::array<Total, kTotalCount> kTotals;

// part ÷ whole, each added up over the units that give both figures; the
// whole is the second field, or the part and the second field together.
struct Rate {
    const char* name;
    const char* part;
    const char* other;
    bool wholeIsPartAndOther;
};
inline constexpr std::size_t kRateCount = 2;
extern const std::array<Rate, kRateCount> kRates;

// At most this many values get a bar of their own; beyond it the smallest
// go together as "其他" so that the chart keeps this many bars of values.
inline constexpr std::size_t kValueBars = 10;

// ---- The results.

struct Group {
    enum Kind : unsigned char {
        Value,   // units whose field holds this value (blanks around it trimmed)
        Others,  // the smaller values together, beyond kValueBars
        Empty,   // units whose field is empty or blanks only
    };
    Kind kind = Value;
    std::string value;         // the trimmed text for a Value group
    std::vector<Index> units;  // in the order the units were given
    std::size_t values = 1;    // how many different values an Others group holds
};

// A grouping's groups: the values, largest first (equal counts by their
// text, byte by byte), then "其他", then "未填"; a group with no units is left out.
struct Grouped {
    std::vector<Group> groups;
};

// The chart label of a group: its value, "其他" or "未填"; a value typed
// as one of those words is quoted when the chart also has that group.
std::string label(const Grouped& grouped, const Group& group);

struct TotalFigure {
    double sum = 0;
    std::size_t read = 0;        // units whose value was read
    std::size_t unreadable = 0;  // units whose text says no number
};

struct RateFigure {
    double part = 0, whole = 0;  // summed over `units`
    std::size_t units = 0;       // units that give both figures
    bool known() const { return whole > 0; }
    double percent() const { return known() ? part * 100 / whole : 0; }
};

// Units with one finding of the checks: a rule and one of its messages.
struct FindingGroup {
    const checks::Rule* rule = nullptr;
    std::size_t message = 0;
    std::vector<Index> units;
    std::string label() const;  // "A4 已订立与未订立……"
};

struct Summary {
    std::vector<std::int32_t> numbers;  // the record number of each unit, by index
    std::array<Grouped, kGroupingCount> grouped;
    std::array<TotalFigure, kTotalCount> totals;
    std::array<RateFigure, kRateCount> rates;
    // Every finding the checks know, in the order of their rules (the
    // unreadable fields last), with or without units.
    std::vector<FindingGroup> findings;
    std::bitset<checks::kRuleCount> skipped;  // rules not checked: their regional figure is not set

    std::size_t size() const { return numbers.size(); }
    std::vector<std::int32_t> numbersOf(const std::vector<Index>& units) const;
};

Summary summarize(const Units& units, const checks::RegionalFigures& figures);

// A number as the figures show it: whole numbers without a fraction, others
// with up to two decimals, no grouping ("1234", "12.5").
std::string numberText(double value);
// A share in percent with one decimal: "87.5%".
std::string percentText(double percent);

}  // namespace stats
