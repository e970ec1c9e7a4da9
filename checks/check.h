// A unit's 71 texts checked against the rules: its findings, how serious the
// unit looks as a whole, and the order in which units deserve a visit.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "checks/rules.h"
#include "records/sql_text.h"

namespace checks {

// A field a finding rests on, with its text as the user typed it.
struct Involved {
    int field = 0;  // 1..71
    std::string value;
};

struct Finding {
    const Rule* rule = nullptr;
    const char* message = "";        // one of the rule's messages
    std::vector<Involved> involved;  // never an empty field
    double rate = -1;                // a share in percent where the rule works with one, else < 0
    Severity severity() const { return rule->severity; }
};

struct Findings {
    std::vector<Finding> list;        // in the order of the rules; unreadable fields last
    std::bitset<kRuleCount> skipped;  // rules not checked: their regional figure is not set
};

Findings check(const records::UnitCells& unit, const RegionalFigures& figures);
Findings check(const records::UnitTexts& unit, const RegionalFigures& figures);
// The rules a check under `figures` leaves out, whatever the unit: those
// whose regional figure is not set (Findings::skipped).
std::bitset<kRuleCount> skippedRules(const RegionalFigures& figures);

// How a unit shows in the list.
enum class Level : unsigned char {
    None,         // no findings
    Information,  // information only
    Attention,    // a contradiction or a likely violation
};

// What the list keeps of a unit's findings: enough to show and to order it.
struct Summary {
    int serious = 0;      // contradictions and likely violations
    int information = 0;  // information, unreadable fields included
    Level level() const;
};
Summary summarize(const Findings& findings);

// The units (by their place in `units`) that have findings, worst first:
// more contradictions and likely violations first, then more information;
// units alike keep their order.
std::vector<std::size_t> worstFirst(const std::vector<Summary>& units);

// Texts for windows, exports and print-outs.
const char* severityText(Severity s);  // "矛盾", "疑似违法", "提示"
const char* figureText(Figure f);      // "月最低工资标准" ...
// One line: the message, the fields with their values, and the share.
std::string describe(const Finding& finding);
// What is wrong: the message, and the share where there is one
// ("书面劳动合同签订率不足100%（比例 87.5%）").
std::string problemText(const Finding& finding);
// Which rules were not checked and why, e.g. "未设置月最低工资标准，B3 未检查";
// empty when every rule was checked.
std::string skippedNote(const Findings& findings);

}  // namespace checks
