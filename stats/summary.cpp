#include "stats/summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "base/gbk.h"
#include "checks/check.h"
#include "checks/reading.h"

namespace stats {

const std::array<Grouping, kGroupingCount> kGroupings = {{
    {"单位状态"},
    {"监控级别"},
    {"网格编号"},
    {"单位类型"},
    {"经济类型"},
    {"登记注册类型"},
}};

const std::array<Total, kTotalCount> kTotals = {{
    {"从业人员总数", "人"},
    {"女职工人数", "人"},
    {"农民工人数", "人"},
    {"使用劳务派遣人数", "人"},
    {"未参保人数", "人"},
    {"单位累计欠缴金额", "元"},
}};

const std::array<Rate, kRateCount> kRates = {{
    {"书面劳动合同签订率", "已订立书面劳动合同人数", "应订立书面劳动合同人数", false},
    {"参保率", "参保人数", "未参保人数", true},
}};

namespace {

const char kOthers[] = "其他";
const char kEmpty[] = "未填";

// Index (0..70) of the field with this name; the tables name fields that
// exist, which the tests check.
std::size_t fieldIndex(const char* name) {
    for (std::size_t k = 0; k < records::kFieldCount; ++k)
        if (std::strcmp(records::kFields[k].name, name) == 0) return k;
    return 0;
}

// One grouping while the units are read: a group for each value met.
class Counter {
public:
    explicit Counter(std::size_t field) : field_(field) {}

    void add(const Units::Texts& texts, Index unit) {
        const std::string_view value = base::gbkTrimBlanks(texts[field_]);
        if (value.empty()) {
            empty_.push_back(unit);
            return;
        }
        auto at = byValue_.find(value);
        if (at == byValue_.end()) {
            keys_.emplace_back(value);  // the key outlives this unit's texts
            at = byValue_.emplace(keys_.back(), static_cast<std::uint32_t>(groups_.size())).first;
            groups_.push_back({Group::Value, keys_.back(), {}, 1});
        }
        groups_[at->second].units.push_back(unit);
    }

    Grouped finish() {
        std::sort(groups_.begin(), groups_.end(), [](const Group& a, const Group& b) {
            return a.units.size() != b.units.size() ? a.units.size() > b.units.size() : a.value < b.value;
        });
        Grouped out;
        if (groups_.size() > kValueBars) {
            Group others{Group::Others, {}, {}, groups_.size() - (kValueBars - 1)};
            for (std::size_t i = kValueBars - 1; i < groups_.size(); ++i)
                others.units.insert(others.units.end(), groups_[i].units.begin(), groups_[i].units.end());
            std::sort(others.units.begin(), others.units.end());
            groups_.resize(kValueBars - 1);
            groups_.push_back(std::move(others));
        }
        out.groups = std::move(groups_);
        if (!empty_.empty()) out.groups.push_back({Group::Empty, {}, std::move(empty_), 1});
        return out;
    }

private:
    std::size_t field_;
    std::vector<Group> groups_;
    std::deque<std::string> keys_;  // stable copies the map's keys view
    std::unordered_map<std::string_view, std::uint32_t> byValue_;
    std::vector<Index> empty_;
};

// The findings a check can give, each with the place of its group.
class FindingCounter {
public:
    FindingCounter() {
        for (std::size_t r = 0; r < checks::kRuleCount; ++r) {
            first_[r] = groups_.size();
            addRule(checks::kRules[r]);
        }
        unreadableNumber_ = groups_.size();
        addRule(checks::kUnreadableNumber);
        unreadableAnswer_ = groups_.size();
        addRule(checks::kUnreadableAnswer);
        lastUnit_.assign(groups_.size(), kNone);
    }

    void add(const checks::Findings& findings, Index unit) {
        for (const checks::Finding& f : findings.list) {
            const std::size_t g = groupOf(f);
            if (lastUnit_[g] == unit) continue;  // a unit counts once for each finding
            lastUnit_[g] = unit;
            groups_[g].units.push_back(unit);
        }
        skipped_ |= findings.skipped;
    }

    std::vector<FindingGroup> finish() { return std::move(groups_); }
    std::bitset<checks::kRuleCount> skipped() const { return skipped_; }

private:
    static constexpr Index kNone = static_cast<Index>(-1);

    void addRule(const checks::Rule& rule) {
        for (std::size_t m = 0; m < checks::kMaxCases && rule.messages[m]; ++m) groups_.push_back({&rule, m, {}});
    }

    std::size_t groupOf(const checks::Finding& f) const {
        std::size_t first;
        if (f.rule == &checks::kUnreadableNumber)
            first = unreadableNumber_;
        else if (f.rule == &checks::kUnreadableAnswer)
            first = unreadableAnswer_;
        else
            first = first_[static_cast<std::size_t>(f.rule - checks::kRules.data())];
        std::size_t m = 0;
        while (m + 1 < checks::kMaxCases && f.rule->messages[m] != f.message && f.rule->messages[m + 1]) ++m;
        return first + m;
    }

    std::vector<FindingGroup> groups_;
    std::array<std::size_t, checks::kRuleCount> first_{};
    std::size_t unreadableNumber_ = 0, unreadableAnswer_ = 0;
    std::vector<Index> lastUnit_;
    std::bitset<checks::kRuleCount> skipped_;
};

}  // namespace

Units::Texts UnitList::texts(std::size_t i) const { return records::cellsOf(units_[i].texts); }

std::string label(const Grouped& grouped, const Group& group) {
    if (group.kind == Group::Others) return kOthers;
    if (group.kind == Group::Empty) return kEmpty;
    for (const Group& g : grouped.groups)
        if ((g.kind == Group::Others && group.value == kOthers) || (g.kind == Group::Empty && group.value == kEmpty))
            return "“" + group.value + "”";
    return group.value;
}

std::string FindingGroup::label() const { return std::string(rule->id) + " " + rule->messages[message]; }

std::vector<std::int32_t> Summary::numbersOf(const std::vector<Index>& units) const {
    std::vector<std::int32_t> out;
    out.reserve(units.size());
    for (Index i : units) out.push_back(numbers[i]);
    return out;
}

Summary summarize(const Units& units, const checks::RegionalFigures& figures) {
    Summary s;
    const std::size_t n = units.size();
    s.numbers.reserve(n);

    std::vector<Counter> counters;
    for (const Grouping& g : kGroupings) counters.emplace_back(fieldIndex(g.field));
    std::array<std::size_t, kTotalCount> totalFields{};
    for (std::size_t t = 0; t < kTotalCount; ++t) totalFields[t] = fieldIndex(kTotals[t].field);
    std::array<std::array<std::size_t, 2>, kRateCount> rateFields{};
    for (std::size_t r = 0; r < kRateCount; ++r) rateFields[r] = {fieldIndex(kRates[r].part), fieldIndex(kRates[r].other)};
    FindingCounter findings;

    for (std::size_t i = 0; i < n; ++i) {
        const Index unit = static_cast<Index>(i);
        s.numbers.push_back(units.number(i));
        const Units::Texts texts = units.texts(i);
        for (Counter& c : counters) c.add(texts, unit);
        for (std::size_t t = 0; t < kTotalCount; ++t) {
            const checks::Number v = checks::readNumber(texts[totalFields[t]]);
            TotalFigure& total = s.totals[t];
            if (v.reading == checks::Reading::Value) {
                total.sum += v.value;
                ++total.read;
            } else if (v.reading == checks::Reading::Unreadable) {
                ++total.unreadable;
            }
        }
        for (std::size_t r = 0; r < kRateCount; ++r) {
            const checks::Number part = checks::readNumber(texts[rateFields[r][0]]);
            const checks::Number other = checks::readNumber(texts[rateFields[r][1]]);
            if (part.reading != checks::Reading::Value || other.reading != checks::Reading::Value) continue;
            RateFigure& rate = s.rates[r];
            rate.part += part.value;
            rate.whole += kRates[r].wholeIsPartAndOther ? part.value + other.value : other.value;
            ++rate.units;
        }
        findings.add(checks::check(texts, figures), unit);
    }

    for (std::size_t g = 0; g < kGroupingCount; ++g) s.grouped[g] = counters[g].finish();
    s.skipped = findings.skipped();
    s.findings = findings.finish();
    return s;
}

std::string numberText(double value) {
    char text[64];
    const double rounded = std::round(value * 100) / 100;
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", rounded);
    } else {
        std::snprintf(text, sizeof text, "%.2f", rounded);
        std::string s = text;
        while (s.back() == '0') s.pop_back();
        return s;
    }
    return text;
}

std::string percentText(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", percent);
    return text;
}

}  // namespace stats
