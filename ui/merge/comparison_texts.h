// What the merge window says about a comparison, as plain logic: the list's
// cells, the pane that sets a unit beside the office's, the counts and the
// question before anything is written.
#pragma once

#include <string>
#include <vector>

#include "merge/compare.h"
#include "merge/plan.h"
#include "units/record_rows.h"

namespace merge_ui {

// "新单位", "相同", "不同", "多个匹配" or "无标识".
const char* matchText(merge::Match m);
// The key by its kind, such as "登记证编码 R1"; empty for a unit without one.
std::string keyText(const merge::Comparison& c, const units::RecordRows& file);
// What becomes of the unit: "添加", "采用文件的内容", "保留本单位的", ...
std::string choiceText(const merge::Comparison& c, const units::RecordRows& office);

// One line of the pane: a field with the office's value and the file's, or
// (for a key several office units share) one of those units.
struct DetailRow {
    std::string label, office, file;
};
struct Details {
    std::string heading;  // what the pane says about the unit
    // The rows are the office's candidates, in the order of officeRows,
    // rather than fields.
    bool candidates = false;
    std::vector<DetailRow> rows;
};
Details detailsOf(const merge::Comparison& c, const units::RecordRows& office, const units::RecordRows& file);

// "文件中共 6 个单位：新单位 1，相同 1，不同 1，多个匹配 1，无标识 2。"
std::string summaryText(const std::vector<merge::Comparison>& plan);
// What the decisions so far will do.
std::string countsText(const merge::PlanCounts& n);
// The question before the merge; `backup`: the database is a file, copied first.
std::string confirmText(const merge::PlanCounts& n, const std::string& fileName, bool backup);

// The name the save dialog proposes for a part: "单位信息20250131-12个单位.mdb".
std::string proposedPartName(int year, int month, int day, int units);

}  // namespace merge_ui
