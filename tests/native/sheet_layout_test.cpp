// The record sheet's layout on a device that measures like a printer: every
// label and value lands on a page, inside its cell, never over another
// text, never split inside a GBK character; long rows go on over the next
// page; every page repeats the title and says which page of how many it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gbk.h"
#include "paper_device.h"
#include "ui/forms/form_layout.h"
#include "ui/print/sheet_content.h"
#include "ui/print/sheet_layout.h"

using namespace printing;
using testing_support::paper;

namespace {

const char kHeading[] = "zev劳动保障vo管理工作信息采集系统";
const Date kToday{2024, 3, 9};

const Device kA4 = paper(210, 297, 600);

// Every field as the record list would hold it.
records::UnitTexts fullUnit() {
    records::UnitTexts u;
    for (std::size_t i = 0; i < u.size(); ++i) u[i] = "值" + std::to_string(i + 1);
    u[2] = "某某市测试机械制造有限公司";
    return u;
}

std::string joined(const Sheet& s, Face face) {
    std::string out;
    for (const Page& p : s.pages)
        for (const Text& t : p.texts)
            if (t.face == face) out += t.text;
    return out;
}

std::string withoutBreaks(std::string s) {
    std::string out;
    for (char c : s)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string allLabels() {
    std::string out;
    for (const auto& row : forms::kFieldRows) out += row.label;
    return out;
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// What holds for every sheet on every device.
void expectSound(const Sheet& sheet, const Device& d, const std::string& title) {
    ASSERT_FALSE(sheet.pages.empty());
    const int count = static_cast<int>(sheet.pages.size());
    for (int n = 1; n <= count; ++n) {
        const Page& page = sheet.pages[static_cast<std::size_t>(n - 1)];
        std::vector<Rect> boxes;
        int footers = 0;
        std::string titleText;
        for (const Text& t : page.texts) {
            const Rect box{t.x, t.y, t.x + d.textWidth(t.face, t.text), t.y + d.lineHeight(t.face)};
            EXPECT_TRUE(inside(box, d.printable)) << "page " << n << ": " << t.text;
            EXPECT_TRUE(inside(box, t.clip)) << "page " << n << " runs out of its cell: " << t.text;
            for (const Rect& other : boxes) {
                const bool apart = box.right <= other.left || other.right <= box.left || box.bottom <= other.top ||
                                   other.bottom <= box.top;
                EXPECT_TRUE(apart) << "page " << n << " overlaps: " << t.text;
            }
            boxes.push_back(box);
            for (std::size_t i = 0; i < t.text.size(); i += base::gbkCharLength(t.text, i))
                EXPECT_FALSE(base::isGbkLead(t.text[i]) && i + 1 == t.text.size())
                    << "a character split at a line's end: " << t.text;
            if (t.face == Face::Footer) {
                ++footers;
                EXPECT_EQ(t.text, pageFooter(n, count));
            }
            if (t.face == Face::Title) titleText += t.text;
        }
        EXPECT_EQ(footers, 1) << "page " << n;
        // Nothing of the table reaches down to the foot.
        int footerTop = d.pageHeight;
        for (const Text& t : page.texts)
            if (t.face == Face::Footer) footerTop = t.y;
        for (const Text& t : page.texts) {
            if (t.face != Face::Footer) {
                EXPECT_LE(t.y + d.lineHeight(t.face), footerTop) << "page " << n << ": " << t.text;
            }
        }
        for (const Line& l : page.lines) EXPECT_LT(std::max(l.y1, l.y2), footerTop) << "page " << n;
        EXPECT_EQ(titleText, title) << "page " << n;
        for (const Line& l : page.lines)
            EXPECT_TRUE(inside({std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.x1, l.x2) + 1,
                                std::max(l.y1, l.y2) + 1},
                               d.printable))
                << "page " << n;
    }
}

// The page that holds the first text containing `part`, -1 when none does.
int pageOf(const Sheet& s, const std::string& part) {
    for (std::size_t p = 0; p < s.pages.size(); ++p)
        for (const Text& t : s.pages[p].texts)
            if (t.text.find(part) != std::string::npos) return static_cast<int>(p);
    return -1;
}

}  // namespace

TEST(SheetContent, FieldsInOrderUnderTheFormsPages) {
    const records::UnitTexts unit = fullUnit();
    const SheetContent c = unitSheet(unit, 1234, kHeading, kToday);
    EXPECT_EQ(c.heading, kHeading);
    EXPECT_EQ(c.title, "某某市测试机械制造有限公司 用人单位信息表");
    EXPECT_EQ(c.left, "记录编号：1234");
    EXPECT_EQ(c.right, "打印日期：2024年3月9日");
    ASSERT_EQ(c.groups.size(), 3u);
    EXPECT_EQ(c.groups[0].rows.size(), 26u);
    EXPECT_EQ(c.groups[1].rows.size(), 24u);
    EXPECT_EQ(c.groups[2].rows.size(), 21u);
    int n = 0;
    for (const SheetGroup& g : c.groups)
        for (const SheetRow& r : g.rows) {
            ++n;
            EXPECT_EQ(r.label, forms::fieldRow(n).label);
            EXPECT_EQ(r.value, unit[static_cast<std::size_t>(n - 1)]);
        }
    EXPECT_EQ(c.groups[2].rows.back().label, "备注：");
    EXPECT_EQ(c.groups[2].rows[14].label, "上年度职工平均工资：");  // the form's label, not the field's name

    const SheetContent unnamed = unitSheet(records::UnitTexts{}, 0, kHeading, kToday);
    EXPECT_EQ(unnamed.title, "用人单位信息表");
    EXPECT_EQ(unnamed.left, "") << "a row without a record number says none";
    EXPECT_EQ(documentName(unit), "用人单位信息 - 某某市测试机械制造有限公司");
}

TEST(SheetContent, TheFindingsEndTheSheet) {
    records::UnitTexts unit;
    unit[26] = "20";  // 从业人员总数
    unit[27] = "25";  // 女职工人数
    unit[60] = "2000";  // 最底月工资
    const SheetGroup found = findingsGroup(checks::check(unit, {2690, std::nullopt, std::nullopt}));
    EXPECT_EQ(found.title, "四、检查结果");
    ASSERT_EQ(found.rows.size(), 3u);
    EXPECT_EQ(found.rows[0].label, "A1 矛盾：");
    EXPECT_EQ(found.rows[0].value, "这部分人数多于从业人员总数（女职工人数：25，从业人员总数：20）\r\n依据："
                                   "字段填写说明：从业人员总数包括在职职工、返聘和兼职人员等，各类人数都不应超过它");
    EXPECT_EQ(found.rows[1].label, "B3 疑似违法：");
    EXPECT_EQ(found.rows[2].label, "未检查：");
    EXPECT_EQ(found.rows[2].value, "未设置小时最低工资标准，B4 未检查；未设置残疾人就业比例，C1 未检查");
    const SheetGroup none = findingsGroup(checks::check(records::UnitTexts{}, {2690, 24, 1.5}));
    ASSERT_EQ(none.rows.size(), 1u) << "one line says none was found";
    EXPECT_EQ(none.rows[0].label, "检查结果：");
    EXPECT_EQ(none.rows[0].value, "未发现问题。");
}

TEST(SheetLayout, EveryFieldEmpty) {
    const SheetContent c = unitSheet(records::UnitTexts{}, 0, kHeading, kToday);
    const Sheet sheet = layOut(c, kA4);
    expectSound(sheet, kA4, c.title);
    EXPECT_EQ(sheet.width, kA4.pageWidth);
    EXPECT_EQ(sheet.height, kA4.pageHeight);
    EXPECT_EQ(joined(sheet, Face::Value), "");
    EXPECT_EQ(joined(sheet, Face::Label), allLabels()) << "every label once, in field order";
    for (const Page& p : sheet.pages) {
        std::string heading;
        for (const Text& t : p.texts)
            if (t.face == Face::Heading) heading += t.text;
        EXPECT_EQ(heading, kHeading);
        EXPECT_FALSE(p.lines.empty()) << "a ruled table on every page";
    }
    // Empty rows stay rows: every one has its rules, so a value can be written in by hand.
    std::size_t rules = 0;
    for (const Page& p : sheet.pages) rules += p.lines.size();
    EXPECT_GE(rules, 71u * 4);
    EXPECT_GE(sheet.pages.size(), 2u);
}

TEST(SheetLayout, LongRemarkGoesOnOverTheNextPage) {
    records::UnitTexts unit = fullUnit();
    std::string remark;
    while (remark.size() < 4000) remark += "检查发现该单位存在未按时足额发放工资的情况，已责令改正。\r\n";
    remark.resize(4000);  // 2,000 double-byte characters
    unit[70] = remark;
    const SheetContent c = unitSheet(unit, 7, kHeading, kToday);
    const Sheet sheet = layOut(c, kA4);
    expectSound(sheet, kA4, c.title);
    std::string values;
    for (const auto& v : unit) values += v;
    EXPECT_EQ(joined(sheet, Face::Value), withoutBreaks(values)) << "every character of every value, once, in order";
    // The remark starts on one page and goes on over the next ones, its
    // label and its group's title repeated on each.
    const int first = pageOf(sheet, "检查发现");
    const int last = static_cast<int>(sheet.pages.size()) - 1;
    ASSERT_GE(first, 0);
    EXPECT_GT(last, first);
    const std::string labels = joined(sheet, Face::Label);
    ASSERT_EQ(labels.substr(0, allLabels().size()), allLabels());
    std::string again;
    for (int p = first; p < last; ++p) again += "备注：（续）";
    EXPECT_EQ(labels.substr(allLabels().size()), again);
    for (int p = first + 1; p <= last; ++p) {
        std::string group;
        for (const Text& t : sheet.pages[static_cast<std::size_t>(p)].texts)
            if (t.face == Face::Group) group += t.text;
        EXPECT_EQ(group, c.groups[2].title + "（续）") << p;
    }

    const Sheet shorter = layOut(unitSheet(fullUnit(), 7, kHeading, kToday), kA4);
    EXPECT_EQ(static_cast<int>(shorter.pages.size()) - 1, first) << "the remark starts where the short one stands";
}

TEST(SheetLayout, LongGbkValuesOnAnyPaper) {
    records::UnitTexts unit = fullUnit();
    std::string name;
    for (int i = 0; i < 12; ++i) name += "乗风破浪国际贸易集团有限公司";  // 乗's second byte is a backslash
    unit[2] = name;
    std::string address;
    for (int i = 0; i < 40; ++i) address += "乗A区12号";
    unit[12] = address;
    unit[21] = std::string(300, 'x') + "@example.com";  // no break anywhere
    unit[46] = "乗";
    const SheetContent c = unitSheet(unit, 88, kHeading, kToday);
    std::string values;
    for (const auto& v : unit) values += v;

    const struct {
        const char* paper;
        Device device;
    } papers[] = {
        {"A4, 600 dpi", kA4},
        {"Letter, 300 dpi", paper(216, 279, 300, 6)},
        {"A5, 203 dpi", paper(148, 210, 203, 3)},
        {"A4 landscape, 360 dpi", paper(297, 210, 360, 5)},
    };
    for (const auto& p : papers) {
        SCOPED_TRACE(p.paper);
        const Sheet sheet = layOut(c, p.device);
        expectSound(sheet, p.device, c.title);
        EXPECT_EQ(joined(sheet, Face::Value), values);
        EXPECT_EQ(joined(sheet, Face::Label), allLabels());
        std::size_t titleLines = 0;
        for (const Text& t : sheet.pages[0].texts) titleLines += t.face == Face::Title;
        EXPECT_GE(titleLines, 2u) << "the long name wraps in the title";
    }
}
