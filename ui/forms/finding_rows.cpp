#include "ui/forms/finding_rows.h"

#include "ui/forms/form_layout.h"

namespace forms {

std::vector<FindingRow> findingRows(const checks::Findings& findings) {
    std::vector<FindingRow> rows;
    rows.reserve(findings.list.size());
    for (const checks::Finding& f : findings.list) {
        FindingRow row{f.severity(), checks::severityText(f.severity()), {}, checks::problemText(f), f.rule->source, 0};
        for (const checks::Involved& in : f.involved) {
            if (!row.fields.empty()) row.fields += "；";
            row.fields += fieldLabel(in.field) + "：" + in.value;
        }
        row.field = f.involved.empty() ? 0 : f.involved.front().field;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string findingsButtonText(std::size_t findings) {
    return "检查结果（" + (findings ? std::to_string(findings) : std::string("无")) + "）";
}

std::string findingDetail(const FindingRow& row) {
    return row.kind + "：" + row.problem + "\r\n字段：" + row.fields + "\r\n依据：" + row.source;
}

std::string findingsNote(std::size_t findings) {
    if (!findings) return "按现在填写的内容，没有发现问题。";
    return "按现在填写的内容发现 " + std::to_string(findings) + " 个问题。双击一条，转到它的字段。";
}

}  // namespace forms
