#include "ui/print/sheet_content.h"

#include <array>

#include "ui/forms/form_layout.h"

namespace printing {

namespace {

constexpr int kNameField = 3;  // 单位名称

// One group a form page; the fields of the page in field order.
constexpr std::array<const char*, forms::kPageCount> kGroupTitles{
    "一、单位基本情况",
    "二、职工与用工情况",
    "三、劳动合同、工时、工资与社会保险",
};

const std::string& unitName(const records::UnitTexts& values) {
    return values[static_cast<std::size_t>(kNameField - 1)];
}

}  // namespace

std::string dateText(const Date& d) {
    return std::to_string(d.year) + "年" + std::to_string(d.month) + "月" + std::to_string(d.day) + "日";
}

SheetContent unitSheet(const records::UnitTexts& values, std::int32_t recordNumber, std::string heading,
                       const Date& printed) {
    SheetContent c;
    c.heading = std::move(heading);
    const std::string& name = unitName(values);
    c.title = name.empty() ? std::string("用人单位信息表") : name + " 用人单位信息表";
    // A row the add form appended carries no number until the list is filled again.
    if (recordNumber != 0) c.left = "记录编号：" + std::to_string(recordNumber);
    c.right = "打印日期：" + dateText(printed);
    for (int page = 1; page <= forms::kPageCount; ++page) {
        SheetGroup g{kGroupTitles[static_cast<std::size_t>(page - 1)], {}};
        for (const forms::FieldRow& row : forms::kFieldRows)
            if (row.page == page) g.rows.push_back({row.label, values[static_cast<std::size_t>(row.field - 1)]});
        c.groups.push_back(std::move(g));
    }
    return c;
}

SheetGroup findingsGroup(const checks::Findings& findings) {
    SheetGroup g{"四、检查结果", {}};
    for (const checks::Finding& f : findings.list)
        g.rows.push_back({std::string(f.rule->id) + " " + checks::severityText(f.severity()) + "：",
                          checks::describe(f) + "\r\n依据：" + f.rule->source});
    if (findings.list.empty()) g.rows.push_back({"检查结果：", "未发现问题。"});
    if (const std::string note = checks::skippedNote(findings); !note.empty()) g.rows.push_back({"未检查：", note});
    return g;
}

std::string documentName(const records::UnitTexts& values) {
    const std::string& name = unitName(values);
    return name.empty() ? std::string("用人单位信息") : "用人单位信息 - " + name;
}

}  // namespace printing
