#include "ui/main/findings_csv.h"

#include <array>

#include "base/csv_field.h"
#include "checks/check.h"
#include "records/schema.h"
#include "ui/main/csv_export.h"

namespace ui::csv {

namespace {

// Fields 3, 1 and 2 name the unit: its name and the two registration
// codes, headed by their field names; then the finding.
constexpr int kName = 3, kInsuranceCode = 1, kOrganisationCode = 2;
using Line = std::array<std::string_view, 9>;

void appendLine(std::string& out, const Line& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ',';
        base::csv::appendField(out, fields[i]);
    }
    out += "\r\n";
}

}  // namespace

bool writeFindings(const units::RecordRows& rows, const checks::RegionalFigures& figures,
                   const std::function<bool(std::string_view)>& write, FindingsWritten* written) {
    FindingsWritten counted;
    std::string out;
    appendLine(out, {records::field(kName).name, records::field(kInsuranceCode).name,
                     records::field(kOrganisationCode).name, "规则", "类别", "字段", "填写的内容", "问题", "依据"});
    std::string fields, values;
    for (int r = 0; r < rows.size(); ++r) {
        const records::UnitCells unit = rows.cells(r);
        const checks::Findings found = checks::check(unit, figures);
        if (found.list.empty()) continue;
        ++counted.units;
        for (const checks::Finding& f : found.list) {
            fields.clear();
            values.clear();
            for (std::size_t i = 0; i < f.involved.size(); ++i) {
                if (i) fields += "；", values += "；";
                fields += records::field(f.involved[i].field).name;
                values += f.involved[i].value;
            }
            appendLine(out, {unit[kName - 1], unit[kInsuranceCode - 1], unit[kOrganisationCode - 1], f.rule->id,
                             checks::severityText(f.severity()), fields, values, checks::problemText(f), f.rule->source});
            ++counted.findings;
        }
        if (!writeWhenFull(out, write)) return false;
    }
    if (written) *written = counted;
    return write(out);
}

std::string findingsFileName(const LocalTime& today) { return datedFileName("检查结果", today); }

}  // namespace ui::csv
