// The record form's findings as its findings page lists them: one row a
// finding of the checks over what the form holds now, naming its fields
// by their labels, with the field that choosing the row goes to.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "checks/check.h"

namespace forms {

struct FindingRow {
    checks::Severity severity;
    std::string kind;     // "矛盾", "疑似违法", "提示"
    std::string fields;   // the fields by their labels with the values typed: "女职工人数：25；从业人员总数：20"
    std::string problem;  // checks::problemText
    std::string source;
    int field;  // the first field the finding names: where choosing it goes
};
std::vector<FindingRow> findingRows(const checks::Findings& findings);

// The button that shows the page, under the pages: "检查结果（3）", or "检查结果（无）".
std::string findingsButtonText(std::size_t findings);
// A finding whole, on three lines: its kind and problem, its fields, its source.
std::string findingDetail(const FindingRow& row);
// The line over the list: how many findings, and what choosing one does.
std::string findingsNote(std::size_t findings);

}  // namespace forms
