// What a rule's test sees of one unit while it runs: the values of the
// rule's fields, read once a unit, and where its findings go.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "base/gbk.h"
#include "checks/check.h"
#include "checks/reading.h"

namespace checks {

// A unit's fields as read so far: each field is read at most once a check,
// and the fields read as something they do not say are noted.
class UnitReadings {
public:
    explicit UnitReadings(const records::UnitCells& texts) : texts_(texts) {}
    std::string_view text(int field) const { return texts_[static_cast<std::size_t>(field - 1)]; }
    std::optional<double> number(int field) {
        if (read(field, As::Number) != kValue) return std::nullopt;
        return value_[static_cast<std::size_t>(field)];
    }
    std::optional<bool> answer(int field) {
        if (read(field, As::Answer) != kValue) return std::nullopt;
        return value_[static_cast<std::size_t>(field)] != 0;
    }
    // The fields found unreadable, each with how it was read, in field order.
    void addUnreadable(std::vector<Finding>& out) const;

private:
    enum State : unsigned char { kUnread, kEmpty, kValue, kUnreadable };
    State read(int field, As as) {
        const State state = state_[static_cast<std::size_t>(field)];
        return state != kUnread ? state : readFirst(field, as);
    }
    State readFirst(int field, As as);

    const records::UnitCells& texts_;
    std::array<State, records::kFieldCount + 1> state_{};  // all unread
    int unreadable_ = 0;
    // Set when a field is first read.
    std::array<As, records::kFieldCount + 1> as_;
    std::array<double, records::kFieldCount + 1> value_;
};

class RuleRun {
public:
    RuleRun(const Rule& rule, const RuleFields& fields, UnitReadings& unit, double figure, std::vector<Finding>& out)
        : rule_(rule), fields_(fields), unit_(unit), figure_(figure), out_(out) {}

    // The value of the rule's use `i`; nothing when the field is empty or unreadable.
    std::optional<double> number(std::size_t i) { return unit_.number(fields_.number[i]); }
    std::optional<bool> answer(std::size_t i) { return unit_.answer(fields_.number[i]); }
    // The text without its outer blanks.
    std::string_view text(std::size_t i) const { return base::gbkTrimBlanks(unit_.text(fields_.number[i])); }
    std::size_t size() const { return fields_.count; }
    double figure() const { return figure_; }

    // A finding with the rule's message `message`, resting on the uses listed
    // (empty fields among them are left out), with a share in percent.
    void fire(std::size_t message, std::initializer_list<std::size_t> uses, double rate = -1);
    // The same, resting on every use of the rule.
    void fireAll(std::size_t message, double rate = -1);

private:
    void involve(Finding& f, std::size_t use) const;

    const Rule& rule_;
    const RuleFields& fields_;
    UnitReadings& unit_;
    double figure_;
    std::vector<Finding>& out_;
};

}  // namespace checks
