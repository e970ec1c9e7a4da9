#include "checks/check.h"

#include <algorithm>
#include <cstdio>

#include "checks/rule_run.h"
#include "records/schema.h"

namespace checks {

UnitReadings::State UnitReadings::readFirst(int field, As as) {
    State& state = state_[static_cast<std::size_t>(field)];
    const std::string_view text = this->text(field);
    Reading reading;
    double value = 0;
    if (as == As::Answer) {
        const Answer a = readAnswer(text);
        reading = a.reading;
        value = a.yes ? 1 : 0;
    } else {
        const Number n = readNumber(text);
        reading = n.reading;
        value = n.value;
    }
    as_[static_cast<std::size_t>(field)] = as;
    value_[static_cast<std::size_t>(field)] = value;
    state = reading == Reading::Empty ? kEmpty : reading == Reading::Value ? kValue : kUnreadable;
    if (state == kUnreadable) ++unreadable_;
    return state;
}

void UnitReadings::addUnreadable(std::vector<Finding>& out) const {
    if (!unreadable_) return;
    for (int field = 1; field <= static_cast<int>(records::kFieldCount); ++field) {
        if (state_[static_cast<std::size_t>(field)] != kUnreadable) continue;
        const Rule& rule = as_[static_cast<std::size_t>(field)] == As::Answer ? kUnreadableAnswer : kUnreadableNumber;
        out.push_back({&rule, rule.messages[0], {{field, std::string(text(field))}}});
    }
}

void RuleRun::fire(std::size_t message, std::initializer_list<std::size_t> uses, double rate) {
    Finding f{&rule_, rule_.messages[message], {}, rate};
    f.involved.reserve(uses.size());
    for (std::size_t i : uses) involve(f, i);
    out_.push_back(std::move(f));
}

void RuleRun::fireAll(std::size_t message, double rate) {
    Finding f{&rule_, rule_.messages[message], {}, rate};
    f.involved.reserve(size());
    for (std::size_t i = 0, n = size(); i < n; ++i) involve(f, i);
    out_.push_back(std::move(f));
}

void RuleRun::involve(Finding& f, std::size_t use) const {
    const int field = fields_.number[use];
    const std::string_view text = unit_.text(field);
    if (!text.empty()) f.involved.push_back({field, std::string(text)});
}

Findings check(const records::UnitTexts& unit, const RegionalFigures& figures) {
    return check(records::cellsOf(unit), figures);
}

std::bitset<kRuleCount> skippedRules(const RegionalFigures& figures) {
    std::bitset<kRuleCount> skipped;
    for (std::size_t r = 0; r < kRuleCount; ++r)
        if (kRules[r].figure != Figure::None && !figures.value(kRules[r].figure)) skipped.set(r);
    return skipped;
}

Findings check(const records::UnitCells& unit, const RegionalFigures& figures) {
    Findings result;
    result.skipped = skippedRules(figures);
    // Every field a rule that runs names is read, so that an unreadable one
    // is noted even where the rule's test stops early; front to back, as
    // the texts lie in memory.
    UnitReadings readings(unit);
    for (const FieldRead& read : fieldReads()) {
        if ((read.rules & ~result.skipped).none()) continue;
        if (read.as == As::Number) readings.number(read.field);
        if (read.as == As::Answer) readings.answer(read.field);
    }
    const auto& all = ruleFields();
    for (std::size_t r = 0; r < kRuleCount; ++r) {
        const RuleFields& fields = all[r];
        if (result.skipped.test(r) || !fields.known) continue;
        const Rule& rule = kRules[r];
        RuleRun run(rule, fields, readings, rule.figure == Figure::None ? 0 : *figures.value(rule.figure), result.list);
        rule.test(run);
    }
    readings.addUnreadable(result.list);
    return result;
}

Level Summary::level() const {
    return serious ? Level::Attention : information ? Level::Information : Level::None;
}

Summary summarize(const Findings& findings) {
    Summary s;
    for (const Finding& f : findings.list) ++(f.severity() == Severity::Information ? s.information : s.serious);
    return s;
}

std::vector<std::size_t> worstFirst(const std::vector<Summary>& units) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < units.size(); ++i)
        if (units[i].level() != Level::None) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Summary &x = units[a], &y = units[b];
        return x.serious != y.serious ? x.serious > y.serious : x.information > y.information;
    });
    return order;
}

const char* severityText(Severity s) {
    switch (s) {
    case Severity::Contradiction: return "矛盾";
    case Severity::LikelyViolation: return "疑似违法";
    case Severity::Information: break;
    }
    return "提示";
}

const char* figureText(Figure f) {
    switch (f) {
    case Figure::MonthlyWage: return "月最低工资标准";
    case Figure::HourlyWage: return "小时最低工资标准";
    case Figure::DisabilityQuota: return "残疾人就业比例";
    case Figure::None: break;
    }
    return "";
}

std::string describe(const Finding& finding) {
    std::string line = finding.message;
    line += "（";
    for (std::size_t i = 0; i < finding.involved.size(); ++i) {
        if (i) line += "，";
        line += records::field(finding.involved[i].field).name;
        line += "：";
        line += finding.involved[i].value;
    }
    if (finding.rate >= 0) {
        char share[32];
        std::snprintf(share, sizeof share, "%.1f%%", finding.rate);
        line += "；比例 ";
        line += share;
    }
    return line + "）";
}

std::string problemText(const Finding& finding) {
    std::string text = finding.message;
    if (finding.rate >= 0) {
        char share[40];
        std::snprintf(share, sizeof share, "（比例 %.1f%%）", finding.rate);
        text += share;
    }
    return text;
}

std::string skippedNote(const Findings& findings) {
    std::string note;
    for (Figure figure : {Figure::MonthlyWage, Figure::HourlyWage, Figure::DisabilityQuota}) {
        std::string ids;
        for (std::size_t r = 0; r < kRuleCount; ++r)
            if (findings.skipped.test(r) && kRules[r].figure == figure) ids += (ids.empty() ? "" : "、") + std::string(kRules[r].id);
        if (ids.empty()) continue;
        if (!note.empty()) note += "；";
        note += std::string("未设置") + figureText(figure) + "，" + ids + " 未检查";
    }
    return note;
}

}  // namespace checks
