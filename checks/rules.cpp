#include "checks/rules.h"

#include <algorithm>
#include <cmath>

#include "checks/rule_run.h"
#include "records/schema.h"

// How the rules read their figures, once for all rows:
// - An empty field is unknown and never makes a rule fire; an unreadable one
//   is unknown too (and a finding of its own).
// - "at most" is kept when equal: a part equal to the whole is fine; "below"
//   and "over" fire only when strictly below or over.
// - A sum of parts compared with a whole adds the parts that are known: the
//   parts are never negative, so known parts already over the whole are a
//   contradiction whatever the unknown ones hold.
// - "more than none" of a sum is known as soon as one known part is over 0,
//   and "none" only when every part is known and 0.
// - Shares are worked out in whole numbers where they can be ("over 10 %" is
//   part × 10 > whole), so that a share of exactly 10 % never fires.
// - A wage of 0 (or "无") is no wage given: it contradicts a count of people
//   paid by it (A12) but is never "below the minimum wage" (B3, B4).
// - Rates and figures that need a divisor skip a divisor of 0.
//
// Not a rule: the holders of the certificate for employees from Taiwan, Hong
// Kong and Macao (已办理<台港澳人员就业证>人数). The certificate was abolished
// in 2018 (国发〔2018〕28号); the field is kept and shown, and no rule reads it.

namespace checks {

namespace {

constexpr Use N(const char* field) { return {field, As::Number}; }
constexpr Use Y(const char* field) { return {field, As::Answer}; }
constexpr Use T(const char* field) { return {field, As::Text}; }

// Comparisons that a decimal's last binary digit cannot tip: 0.1 + 0.2 is
// 0.3, and 1.1 % of 1000 is 11.
bool same(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }
bool over(double a, double b) { return a > b && !same(a, b); }
bool below(double a, double b) { return a < b && !same(a, b); }

// Whether the parts add up to more than 0: yes once a known part is; no
// only when all are known and 0.
std::optional<bool> anyPositive(RuleRun& r, std::initializer_list<std::size_t> uses) {
    bool allKnown = true;
    for (std::size_t i : uses) {
        const auto v = r.number(i);
        if (v && *v > 0) return true;
        allKnown = allKnown && v.has_value();
    }
    if (allKnown) return false;
    return std::nullopt;
}

// Use 0 is the whole; every other use is at most the whole.
void eachAtMostFirst(RuleRun& r) {
    const auto whole = r.number(0);
    if (!whole) return;
    for (std::size_t i = 1, n = r.size(); i < n; ++i)
        if (const auto part = r.number(i); part && over(*part, *whole)) r.fire(0, {i, 0});
}

// Use 0 is the whole; the other uses together are at most the whole.
void sumAtMostFirst(RuleRun& r) {
    const auto whole = r.number(0);
    if (!whole) return;
    std::optional<double> sum;
    for (std::size_t i = 1, n = r.size(); i < n; ++i)
        if (const auto v = r.number(i)) sum = sum.value_or(0) + *v;
    if (sum && over(*sum, *whole)) r.fireAll(0);
}

// Use 0 is at most use 1.
void firstAtMostSecond(RuleRun& r) {
    const auto a = r.number(0), b = r.number(1);
    if (a && b && over(*a, *b)) r.fire(0, {0, 1});
}

// Use 0 is below use 1.
void firstBelowSecond(RuleRun& r) {
    const auto a = r.number(0), b = r.number(1);
    if (a && b && below(*a, *b)) r.fire(0, {0, 1});
}

// Use 0, a yes/no question, is answered no.
void answeredNo(RuleRun& r) {
    if (const auto yes = r.answer(0); yes && !*yes) r.fire(0, {0});
}

// Use 0 is more than none.
void someCounted(RuleRun& r) {
    if (const auto v = r.number(0); v && *v > 0) r.fire(0, {0});
}

// A4: signed (0) + unsigned (1) = should sign (2); should sign <= total (3).
void contractCounts(RuleRun& r) {
    const auto signedUp = r.number(0), unsignedUp = r.number(1), should = r.number(2), total = r.number(3);
    if (signedUp && unsignedUp && should && !same(*signedUp + *unsignedUp, *should)) r.fire(0, {0, 1, 2});
    if (should && total && over(*should, *total)) r.fire(1, {2, 3});
}

// A6: posts on special hours (0) exactly when employees on the two schemes (1, 2).
void specialHoursPosts(RuleRun& r) {
    const auto posts = r.number(0);
    const auto employees = anyPositive(r, {1, 2});
    if (!posts || !employees) return;
    if (*posts > 0 && !*employees) r.fireAll(0);
    if (*posts == 0 && *employees) r.fireAll(1);
}

// A8: the deposit paid (0) against its amount (1).
void depositAmount(RuleRun& r) {
    const auto paid = r.answer(0);
    const auto amount = r.number(1);
    if (!paid || !amount) return;
    if (!*paid && *amount > 0) r.fire(0, {0, 1});
    if (*paid && *amount == 0) r.fire(1, {0, 1});
}

// A9: dispatched workers (0) exactly when the agency (1) is named. The name
// field is text: "无", "没有", "0" ... say no agency; any other text names one.
void dispatchAgency(RuleRun& r) {
    const auto dispatched = r.number(0);
    const std::string_view agency = r.text(1);
    if (!dispatched || agency.empty()) return;
    const Number none = readNumber(agency);
    const bool named = !(none.reading == Reading::Value && none.value == 0);
    if (*dispatched > 0 && !named) r.fire(0, {0, 1});
    if (*dispatched == 0 && named) r.fire(1, {0, 1});
}

// A11: arrears (0) while the contribution status (1) says all is paid as due:
// the choice "参保缴费", or "正常缴费" / "正常" typed.
void arrearsWhilePaying(RuleRun& r) {
    const auto arrears = r.number(0);
    const std::string_view status = r.text(1);
    if (arrears && *arrears > 0 && (status == "参保缴费" || status == "正常缴费" || status == "正常"))
        r.fire(0, {0, 1});
}

// A12: part-timers (0) exactly when an hourly wage (1) is given (over 0).
void partTimeWage(RuleRun& r) {
    const auto partTimers = r.number(0), wage = r.number(1);
    if (!partTimers || !wage) return;
    if (*partTimers > 0 && *wage == 0) r.fire(0, {0, 1});
    if (*partTimers == 0 && *wage > 0) r.fire(1, {0, 1});
}

// B1: employees without a written contract (0); else a signing rate, signed
// (1) over should sign (2), below 100 %.
void unsignedContracts(RuleRun& r) {
    const auto unsignedUp = r.number(0), signedUp = r.number(1), should = r.number(2);
    if (unsignedUp && *unsignedUp > 0) {
        r.fire(0, {0});
    } else if (signedUp && should && *should > 0 && below(*signedUp, *should)) {
        r.fire(1, {1, 2}, *signedUp * 100 / *should);
    }
}

// B2: dispatched (0) over 10 % of the workforce, signed contracts (1) plus dispatched.
void dispatchShare(RuleRun& r) {
    const auto dispatched = r.number(0), signedUp = r.number(1);
    if (!dispatched || !signedUp) return;
    const double workforce = *signedUp + *dispatched;
    if (workforce > 0 && over(*dispatched * 10, workforce)) r.fire(0, {0, 1}, *dispatched * 100 / workforce);
}

// B3, B4: a wage given (0, over 0) below the regional minimum.
void wageBelowMinimum(RuleRun& r) {
    if (const auto wage = r.number(0); wage && *wage > 0 && below(*wage, r.figure())) r.fire(0, {0});
}

// B6: employees on the two schemes (0, 1) while the schemes are not approved (2).
void unapprovedSpecialHours(RuleRun& r) {
    const auto employees = anyPositive(r, {0, 1});
    const auto approved = r.answer(2);
    if (employees && *employees && approved && !*approved) r.fireAll(0);
}

// B15: uninsured employees (0); arrears (1). Each is a finding of its own.
void insuranceGaps(RuleRun& r) {
    if (const auto v = r.number(0); v && *v > 0) r.fire(0, {0});
    if (const auto v = r.number(1); v && *v > 0) r.fire(1, {1});
}

// B16: interns (0) over 10 % of the employees (1).
void internShare(RuleRun& r) {
    const auto interns = r.number(0), total = r.number(1);
    if (interns && total && *total > 0 && over(*interns * 10, *total)) r.fire(0, {0, 1}, *interns * 100 / *total);
}

// C1: employees with disabilities (0) below the regional quota of the employees (1).
void disabilityShare(RuleRun& r) {
    const auto disabled = r.number(0), total = r.number(1);
    if (disabled && total && *total > 0 && below(*disabled * 100, r.figure() * *total))
        r.fire(0, {0, 1}, *disabled * 100 / *total);
}

// C2: no union (0) with 25 employees or more (1).
void unionMissing(RuleRun& r) {
    const auto hasUnion = r.answer(0);
    const auto total = r.number(1);
    if (hasUnion && !*hasUnion && total && *total >= 25) r.fire(0, {0, 1});
}

constexpr const char* kTotal = "从业人员总数";
constexpr const char* kFieldNote = "字段填写说明：";

}  // namespace

// The A rules rest on what the fields mean (the forms' help texts); the B
// rules on the laws named; C is for information.
const std::array<Rule, kRuleCount> kRules = {{
    {"A1", Severity::Contradiction,
     {N(kTotal), N("女职工人数"), N("本地城镇职工人数"), N("农民工人数"), N("返聘人数"), N("残疾人数"),
      N("使用劳务派遣人数"), N("使用实习生人数"), N("未成年工人数"), N("台港澳职工人数"), N("外籍职工人数"),
      N("兼职人数"), N("特殊工种持证人数"), N("参保人数")},
     Figure::None, eachAtMostFirst, {"这部分人数多于从业人员总数"},
     "字段填写说明：从业人员总数包括在职职工、返聘和兼职人员等，各类人数都不应超过它"},
    {"A2", Severity::Contradiction, {N(kTotal), N("本地城镇职工人数"), N("农民工人数")}, Figure::None,
     sumAtMostFirst, {"本地城镇职工与农民工合计多于从业人员总数"},
     "字段填写说明：本地城镇职工和农民工都是从业人员的一部分"},
    {"A3", Severity::Contradiction, {N("已办理<外国人就业许可证>人数"), N("外籍职工人数")}, Figure::None,
     firstAtMostSecond, {"办理外国人就业许可证的人数多于外籍职工人数"},
     "字段填写说明：已办理许可证的人数是外籍职工中的人数"},
    {"A4", Severity::Contradiction,
     {N("已订立书面劳动合同人数"), N("未订立书面劳动合同人数"), N("应订立书面劳动合同人数"), N(kTotal)},
     Figure::None, contractCounts,
     {"已订立与未订立书面劳动合同人数之和不等于应订立人数", "应订立书面劳动合同人数多于从业人员总数"},
     "字段填写说明：应订立人数分为已订立和未订立两部分，且是从业人员的一部分"},
    {"A5", Severity::Contradiction,
     {N(kTotal), N("实行标准工时制度的职工数"), N("实行不定时工时制度的职工数"),
      N("实行综合计算工时制度的职工数")},
     Figure::None, sumAtMostFirst, {"实行各种工时制度的职工合计多于从业人员总数"},
     "字段填写说明：各工时制度的职工都是从业人员的一部分"},
    {"A6", Severity::Contradiction,
     {N("实行特殊工时的岗位数"), N("实行不定时工时制度的职工数"), N("实行综合计算工时制度的职工数")},
     Figure::None, specialHoursPosts,
     {"有特殊工时岗位，却没有实行不定时或综合计算工时的职工", "有实行不定时或综合计算工时的职工，却没有特殊工时岗位"},
     "字段填写说明：特殊工时岗位即实行不定时、综合计算工时制度的岗位"},
    {"A7", Severity::Contradiction, {N(kTotal), N("参保人数"), N("未参保人数")}, Figure::None, sumAtMostFirst,
     {"参保与未参保人数合计多于从业人员总数"}, "字段填写说明：参保和未参保的都是从业人员的一部分"},
    {"A8", Severity::Contradiction, {Y("是否缴纳工资保障金"), N("缴纳工资保障金的金额")}, Figure::None,
     depositAmount, {"填写未缴纳工资保障金，却有缴纳金额", "填写已缴纳工资保障金，缴纳金额却为0"},
     "字段填写说明：缴纳金额是已缴纳的工资保障金"},
    {"A9", Severity::Contradiction, {N("使用劳务派遣人数"), T("劳务派遣单位名称")}, Figure::None, dispatchAgency,
     {"使用劳务派遣工，劳务派遣单位却填写为无", "填写了劳务派遣单位，使用劳务派遣人数却为0"},
     "字段填写说明：使用劳务派遣工的单位应填写派遣单位名称"},
    {"A10", Severity::Contradiction, {N("最底月工资"), N("上年度职工月平均工资")}, Figure::None, firstAtMostSecond,
     {"最低月工资高于上年度职工月平均工资"}, "字段填写说明：最低工资不会高于平均工资"},
    {"A11", Severity::Contradiction, {N("单位累计欠缴金额"), T("单位参保缴费状态")}, Figure::None,
     arrearsWhilePaying, {"有累计欠缴金额，参保缴费状态却是正常缴费"},
     "字段填写说明：欠缴社会保险费的单位不是正常缴费状态"},
    {"A12", Severity::Contradiction, {N("兼职人数"), N("非全日制用工小时最底工资")}, Figure::None, partTimeWage,
     {"有兼职人员，非全日制小时工资却为0", "没有兼职人员，却填写了非全日制小时工资"},
     "字段填写说明：非全日制小时工资是付给兼职人员的工资"},

    {"B1", Severity::LikelyViolation,
     {N("未订立书面劳动合同人数"), N("已订立书面劳动合同人数"), N("应订立书面劳动合同人数")}, Figure::None,
     unsignedContracts, {"有职工未订立书面劳动合同", "书面劳动合同签订率不足100%"},
     "劳动合同法 第十条、第十四条、第八十二条；劳动合同法实施条例 第六条、第七条"},
    {"B2", Severity::LikelyViolation, {N("使用劳务派遣人数"), N("已订立书面劳动合同人数")}, Figure::None,
     dispatchShare, {"劳务派遣用工超过用工总量的10%"}, "劳务派遣暂行规定 第四条；劳动合同法 第六十六条"},
    {"B3", Severity::LikelyViolation, {N("最底月工资")}, Figure::MonthlyWage, wageBelowMinimum,
     {"最低月工资低于当地月最低工资标准"}, "劳动法 第四十八条；最低工资规定 第十二条"},
    {"B4", Severity::LikelyViolation, {N("非全日制用工小时最底工资")}, Figure::HourlyWage, wageBelowMinimum,
     {"非全日制小时工资低于当地小时最低工资标准"}, "劳动合同法 第七十二条；最低工资规定"},
    {"B5", Severity::LikelyViolation, {N("未成年工人数")}, Figure::None, someCounted,
     {"使用未成年工：应查登记、健康检查和禁忌作业"}, "劳动法 第六十四条、第六十五条；未成年工特殊保护规定"},
    {"B6", Severity::LikelyViolation,
     {N("实行不定时工时制度的职工数"), N("实行综合计算工时制度的职工数"), Y("实施特殊工时制度是否经批准")},
     Figure::None, unapprovedSpecialHours, {"实行特殊工时制度未经批准"}, "劳动法 第三十九条；劳部发〔1994〕503号"},
    {"B7", Severity::LikelyViolation, {N("特殊工种持证人数"), N("特殊工种岗位数")}, Figure::None,
     firstBelowSecond, {"特殊工种持证人数少于特殊工种岗位数"}, "安全生产法（2021） 第三十条"},
    {"B8", Severity::LikelyViolation, {N("已办理<外国人就业许可证>人数"), N("外籍职工人数")}, Figure::None,
     firstBelowSecond, {"有外籍职工未办理就业许可（2017年4月1日起为外国人工作许可证）"},
     "外国人在中国就业管理规定 第五条、第八条"},
    {"B9", Severity::LikelyViolation, {Y("是否建立职工名册")}, Figure::None, answeredNo, {"未建立职工名册"},
     "劳动合同法 第七条；劳动合同法实施条例 第八条"},
    {"B10", Severity::LikelyViolation, {Y("是否建立工资支付台帐")}, Figure::None, answeredNo,
     {"未建立工资支付台帐（至少保存两年）"}, "工资支付暂行规定 第六条"},
    {"B11", Severity::LikelyViolation, {Y("每月是否按时足额发放工资")}, Figure::None, answeredNo,
     {"未按月按时足额发放工资"}, "劳动法 第五十条；工资支付暂行规定 第七条"},
    {"B12", Severity::LikelyViolation, {Y("是否按规定支付加班工资")}, Figure::None, answeredNo,
     {"未按规定支付加班工资（150%、200%、300%）"}, "劳动法 第四十四条"},
    {"B13", Severity::LikelyViolation, {Y("是否执行带薪年休假制度")}, Figure::None, answeredNo,
     {"未执行带薪年休假制度（5、10、15天）"}, "职工带薪年休假条例 第三条"},
    {"B14", Severity::LikelyViolation, {Y("是否制定内部劳动管理规章制度")}, Figure::None, answeredNo,
     {"未制定内部劳动管理规章制度"}, "劳动合同法 第四条"},
    {"B15", Severity::LikelyViolation, {N("未参保人数"), N("单位累计欠缴金额")}, Figure::None, insuranceGaps,
     {"有职工未参加社会保险", "单位欠缴社会保险费"}, "社会保险法 第五十八条、第六十条、第八十六条"},
    {"B16", Severity::LikelyViolation, {N("使用实习生人数"), N(kTotal)}, Figure::None, internShare,
     {"实习生超过从业人员总数的10%"}, "职业学校学生实习管理规定（条号未核实）"},

    {"C1", Severity::Information, {N("残疾人数"), N(kTotal)}, Figure::DisabilityQuota, disabilityShare,
     {"残疾人就业比例低于当地规定比例（属残疾人就业保障金事项，不是监察违法）"},
     "残疾人就业条例 第八条、第九条；残疾人保障法 第三十三条"},
    {"C2", Severity::Information, {Y("是否组建工会"), N(kTotal)}, Figure::None, unionMissing,
     {"职工25人以上，尚未组建工会（应当建立，不是监察违法）"}, "工会法 第十一条"},
}};

const Rule kUnreadableNumber{"U1", Severity::Information, {}, Figure::None, nullptr,
                             {"填写的内容不能读作数字"}, kFieldNote};
const Rule kUnreadableAnswer{"U2", Severity::Information, {}, Figure::None, nullptr,
                             {"填写的内容不能读作“是”或“否”"}, kFieldNote};

std::optional<double> RegionalFigures::value(Figure f) const {
    switch (f) {
    case Figure::MonthlyWage: return monthlyWage;
    case Figure::HourlyWage: return hourlyWage;
    case Figure::DisabilityQuota: return disabilityQuota;
    case Figure::None: break;
    }
    return std::nullopt;
}

namespace {

std::size_t useCount(const Rule& rule) {
    std::size_t n = 0;
    while (n < kMaxUses && rule.uses[n].field) ++n;
    return n;
}

}  // namespace

const std::array<RuleFields, kRuleCount>& ruleFields() {
    static const auto resolved = [] {
        std::array<RuleFields, kRuleCount> all{};
        for (std::size_t r = 0; r < kRuleCount; ++r) {
            RuleFields& f = all[r];
            f.count = useCount(kRules[r]);
            f.known = true;
            for (std::size_t u = 0; u < f.count; ++u) {
                f.number[u] = records::fieldNumber(kRules[r].uses[u].field);
                f.known = f.known && f.number[u] != 0;
            }
        }
        return all;
    }();
    return resolved;
}

const std::vector<FieldRead>& fieldReads() {
    static const auto reads = [] {
        std::vector<FieldRead> all;
        for (int field = 1; field <= static_cast<int>(records::kFieldCount); ++field) {
            FieldRead read{field, As::Text, {}};
            for (std::size_t r = 0; r < kRuleCount; ++r) {
                const RuleFields& f = ruleFields()[r];
                for (std::size_t u = 0; u < f.count; ++u) {
                    if (f.number[u] != field || kRules[r].uses[u].as == As::Text) continue;
                    read.as = kRules[r].uses[u].as;
                    read.rules.set(r);
                }
            }
            if (read.rules.any()) all.push_back(read);
        }
        return all;
    }();
    return reads;
}

}  // namespace checks
