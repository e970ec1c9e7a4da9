#include "tools/sampledb/sample_units.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

#include "ui/forms/choice_lists.h"

namespace sampledb {

namespace {

const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙", "马", "朱", "胡", "郭"};
const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛", "明", "超", "秀英", "建华", "志强"};
const char* const kPlaces[] = {"新城", "东湖", "南岭", "西江", "北辰", "青山", "云台", "金沙"};
const char* const kWords[] = {"华泰", "恒信", "永安", "瑞丰", "鼎盛", "宏达", "天成", "佳和", "远航", "嘉禾", "众诚", "兴业"};
const char* const kTrades[] = {"机械制造", "食品加工", "建筑工程", "物流", "商贸", "电子科技", "纺织", "餐饮管理", "物业服务", "汽车配件"};
const char* const kSuffixes[] = {"有限公司", "有限责任公司", "股份有限公司", "厂", "店"};
const char* const kDistricts[] = {"经开区", "高新区", "城关区", "滨江区", "工业园区"};
const char* const kRoads[] = {"人民路", "建设路", "解放大道", "朝阳街", "长江路", "文化路", "工业大道"};
const char* const kRemarks[] = {"", "", "", "已复查", "整改中", "新登记单位", "重点关注：拖欠工资投诉", "2012年度年审已完成"};

bool contains(std::string_view s, const char* part) { return s.find(part) != std::string_view::npos; }

// The text of the field named `name`.
std::string& at(records::UnitTexts& u, const char* name) {
    static const std::map<std::string, std::size_t> index = [] {
        std::map<std::string, std::size_t> m;
        for (std::size_t i = 0; i < records::kFieldCount; ++i) m[records::kFields[i].name] = i;
        return m;
    }();
    return u[index.at(name)];
}

int count(records::UnitTexts& u, const char* name) { return std::atoi(at(u, name).c_str()); }

void set(records::UnitTexts& u, const char* name, int value) { at(u, name) = std::to_string(value); }

const char* const kYesNoRules[] = {"是否建立职工名册", "是否制定内部劳动管理规章制度", "是否执行带薪年休假制度",
                                   "是否建立工资支付台帐", "是否按规定支付加班工资", "每月是否按时足额发放工资"};
const char* const kUnreadable[] = {"不详", "约30人", "待核实", "见附表"};
const char* const kLooseCounts[] = {"女职工人数", "未参保人数", "农民工人数", "特殊工种持证人数"};
const char* const kAgencies[] = {"东湖人力资源服务有限公司", "新城劳务派遣有限公司", "金沙人才服务有限公司"};

}  // namespace

std::string UnitMaker::digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + between(0, 9));
    return s;
}

std::string UnitMaker::person() { return std::string(pick(kSurnames)) + pick(kGiven); }

std::string UnitMaker::company() {
    return std::string(pick(kPlaces)) + pick(kWords) + pick(kTrades) + pick(kSuffixes);
}

std::string UnitMaker::address() {
    return std::string(pick(kDistricts)) + pick(kRoads) + std::to_string(between(1, 399)) + "号";
}

std::string UnitMaker::phone(bool mobile) {
    return mobile ? "13" + digits(9) : "0" + std::to_string(between(310, 999)) + "-" + digits(7);
}

records::UnitTexts UnitMaker::next() {
    records::UnitTexts u;
    const int staff = between(3, 2500);
    ++serial_;
    for (int n = 1; n <= static_cast<int>(records::kFieldCount); ++n) {
        const std::string_view name = records::field(n).name;
        std::string& v = u[static_cast<std::size_t>(n - 1)];
        char buf[64];
        if (const forms::ChoiceList* list = forms::choiceListFor(n)) {
            v = list->items[between(0, static_cast<int>(list->count) - 1)];
        } else if (contains(name, "电话") || contains(name, "传真")) {
            v = phone(contains(name, "法定代表人") && between(0, 1));
        } else if (contains(name, "邮政编码")) {
            v = std::to_string(between(100, 850)) + digits(3);
        } else if (contains(name, "电子邮箱")) {
            std::snprintf(buf, sizeof buf, "unit%05d@example.com", serial_);
            v = buf;
        } else if (contains(name, "地址")) {
            v = address();
        } else if (contains(name, "名称")) {
            v = n == 3 || between(0, 3) == 0 ? company() : std::string();
        } else if (contains(name, "负责人") || contains(name, "联系人")) {
            v = person();
        } else if (contains(name, "网格编号")) {
            std::snprintf(buf, sizeof buf, "WG-%03d", between(1, 120));
            v = buf;
        } else if (contains(name, "编码") || contains(name, "代码") || contains(name, "号码") || contains(name, "编号")) {
            v = digits(n == 5 ? 15 : n == 2 ? 9 : 10);
        } else if (contains(name, "期限")) {
            std::snprintf(buf, sizeof buf, "%d-%02d-%02d", between(2013, 2035), between(1, 12), between(1, 28));
            v = buf;
        } else if (contains(name, "最底月工资")) {
            v = std::to_string(between(18, 30) * 100);
        } else if (contains(name, "小时最底工资")) {
            v = std::to_string(between(16, 28));
        } else if (contains(name, "平均工资")) {
            v = std::to_string(between(35, 120) * 100);
        } else if (contains(name, "资本") || contains(name, "金额")) {
            v = std::to_string(between(0, 5) == 0 ? 0 : between(1, 5000) * 100);
        } else if (contains(name, "总数")) {
            v = std::to_string(staff);
        } else if (contains(name, "备注")) {
            v = pick(kRemarks);
        } else {
            // The remaining fields count people or posts: parts of the staff.
            v = std::to_string(between(0, staff / (between(0, 2) ? 20 : 3) + 1));
        }
    }
    figures(u, staff);
    if (chance(16)) breakARule(u);
    if (chance(8)) typeLoosely(u);
    return u;
}

// Figures that agree: parts within the whole, contracts signed, wages above
// any region's minimum, contributions paid.
void UnitMaker::figures(records::UnitTexts& u, int staff) {
    const auto some = [&](int percent, int lo, int hi) { return chance(percent) ? between(lo, std::max(lo, hi)) : 0; };
    const int local = between(0, staff);
    set(u, "女职工人数", between(0, staff));
    set(u, "本地城镇职工人数", local);
    set(u, "农民工人数", between(0, staff - local));
    set(u, "返聘人数", between(0, staff / 50));
    const int quota = (staff * 15 + 999) / 1000;  // 1.5 %, rounded up
    set(u, "残疾人数", chance(85) ? std::min(staff, quota + between(0, 2)) : between(0, quota));
    const int partTimers = some(20, 1, staff / 10);
    const int should = staff - partTimers;
    set(u, "已订立书面劳动合同人数", should);
    set(u, "应订立书面劳动合同人数", should);
    set(u, "未订立书面劳动合同人数", 0);
    // Shares that stay within 10 % of the workforce even for a handful of people.
    const int dispatched = should >= 12 ? some(30, 1, should / 12) : 0;
    set(u, "使用劳务派遣人数", dispatched);
    at(u, "劳务派遣单位名称") = dispatched ? pick(kAgencies) : "";
    set(u, "使用实习生人数", staff >= 15 ? some(20, 1, staff / 15) : 0);
    set(u, "未成年工人数", 0);
    const int fromTaiwanHkMacao = std::min(staff, some(5, 1, 5));
    set(u, "台港澳职工人数", fromTaiwanHkMacao);
    set(u, "已办理<台港澳人员就业证>人数", between(0, fromTaiwanHkMacao));
    set(u, "劳务派遣人数", some(10, 1, 50));
    const int foreign = std::min(staff, some(8, 1, 10));
    set(u, "外籍职工人数", foreign);
    set(u, "已办理<外国人就业许可证>人数", foreign);
    set(u, "兼职人数", partTimers);
    const int posts = between(0, std::min(20, staff));
    set(u, "特殊工种岗位数", posts);
    set(u, "特殊工种持证人数", std::min(staff, posts + between(0, 5)));
    const bool deposit = chance(70);
    at(u, "是否缴纳工资保障金") = deposit ? "是" : "否";
    set(u, "缴纳工资保障金的金额", deposit ? between(1, 500) * 100 : 0);
    at(u, "是否组建工会") = chance(staff >= 25 ? 90 : 30) ? "是" : "否";
    for (const char* question : kYesNoRules) at(u, question) = "是";
    const int nonFixed = some(25, 1, staff / 10), combined = some(25, 1, staff / 10);
    set(u, "实行不定时工时制度的职工数", nonFixed);
    set(u, "实行综合计算工时制度的职工数", combined);
    set(u, "实行标准工时制度的职工数", std::max(0, staff - nonFixed - combined));
    set(u, "实行特殊工时的岗位数", nonFixed + combined ? between(1, 5) : 0);
    at(u, "实施特殊工时制度是否经批准") = nonFixed + combined || chance(50) ? "是" : "否";
    const int lowest = between(27, 35) * 100;
    set(u, "最底月工资", lowest);
    set(u, "上年度职工月平均工资", lowest + between(5, 80) * 100);
    at(u, "非全日制用工小时最底工资") = partTimers ? std::to_string(between(27, 35)) : "";
    set(u, "参保人数", staff);
    set(u, "未参保人数", 0);
    set(u, "单位累计欠缴金额", 0);
    at(u, "单位参保缴费状态") = "参保缴费";
}

// One way or another a unit's record breaks a rule: a likely violation, a
// record that contradicts itself, or a figure nobody can read.
void UnitMaker::breakARule(records::UnitTexts& u) {
    const int staff = count(u, "从业人员总数"), should = count(u, "应订立书面劳动合同人数");
    switch (between(0, 22)) {
    case 0: {  // contracts not signed
        const int missing = between(1, should / 5 + 1);
        set(u, "未订立书面劳动合同人数", missing);
        set(u, "已订立书面劳动合同人数", std::max(0, should - missing));
        break;
    }
    case 1:  // too many dispatched workers
        set(u, "使用劳务派遣人数", should / 5 + 1);
        at(u, "劳务派遣单位名称") = pick(kAgencies);
        break;
    case 2: set(u, "最底月工资", between(15, 24) * 100); break;
    case 3:
        set(u, "兼职人数", std::max(1, count(u, "兼职人数")));
        set(u, "非全日制用工小时最底工资", between(12, 19));
        break;
    case 4: set(u, "未成年工人数", std::min(staff, between(1, 3))); break;
    case 5:
        set(u, "实行综合计算工时制度的职工数", count(u, "实行综合计算工时制度的职工数") + 1);
        set(u, "实行标准工时制度的职工数", std::max(0, count(u, "实行标准工时制度的职工数") - 1));
        set(u, "实行特殊工时的岗位数", std::max(1, count(u, "实行特殊工时的岗位数")));
        at(u, "实施特殊工时制度是否经批准") = "否";
        break;
    case 6:
        set(u, "特殊工种岗位数", std::max(1, count(u, "特殊工种岗位数")));
        set(u, "特殊工种持证人数", count(u, "特殊工种岗位数") - 1);
        break;
    case 7: at(u, pick(kYesNoRules)) = "否"; break;
    case 8: {  // uninsured employees
        const int uninsured = between(1, staff / 4 + 1);
        set(u, "未参保人数", uninsured);
        set(u, "参保人数", std::max(0, staff - uninsured));
        break;
    }
    case 9:
        set(u, "单位累计欠缴金额", between(1, 300) * 100);
        at(u, "单位参保缴费状态") = chance(50) ? "暂停缴费（中断）" : "参保缴费";
        break;
    case 10: set(u, "女职工人数", staff + between(1, 20)); break;
    case 11: set(u, "应订立书面劳动合同人数", should + between(1, 9)); break;
    case 12: set(u, "最底月工资", count(u, "上年度职工月平均工资") + between(1, 9) * 100); break;
    case 13: set(u, "农民工人数", staff - count(u, "本地城镇职工人数") + between(1, 9)); break;
    case 14: {  // foreign employees without permits, or more permits than foreign employees
        const int foreign = std::max(1, count(u, "外籍职工人数"));
        set(u, "外籍职工人数", foreign);
        set(u, "已办理<外国人就业许可证>人数", chance(50) ? foreign - 1 : foreign + 1);
        break;
    }
    case 15: set(u, "实行标准工时制度的职工数", staff + between(1, 9)); break;
    case 16:
        set(u, "实行特殊工时的岗位数", 0);
        set(u, "实行不定时工时制度的职工数", std::max(1, count(u, "实行不定时工时制度的职工数")));
        break;
    case 17: set(u, "参保人数", staff + between(1, 9)); break;
    case 18:
        at(u, "是否缴纳工资保障金") = "否";
        set(u, "缴纳工资保障金的金额", between(1, 500) * 100);
        break;
    case 19:
        set(u, "使用劳务派遣人数", 0);
        at(u, "劳务派遣单位名称") = pick(kAgencies);
        break;
    case 20:
        set(u, "兼职人数", 0);
        set(u, "非全日制用工小时最底工资", between(27, 35));
        break;
    case 21: set(u, "使用实习生人数", std::min(staff, staff / 5 + 1)); break;
    default: at(u, pick(kLooseCounts)) = pick(kUnreadable); break;
    }
}

// Figures typed with a unit word or in full-width digits, as some do.
void UnitMaker::typeLoosely(records::UnitTexts& u) {
    std::string& total = at(u, "从业人员总数");
    total += "人";
    std::string& wage = at(u, "最底月工资");
    std::string wide;
    for (char c : wage) wide += std::string("０１２３４５６７８９").substr(static_cast<std::size_t>(c - '0') * 2, 2);
    wage = wide;
}

}  // namespace sampledb
