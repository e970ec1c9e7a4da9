// What the statistics window, its print-out and its export say: the
// figures of a summary as tables and bar charts, each bar with the units
// behind it, and the same as CSV text for a spreadsheet.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "stats/summary.h"
#include "ui/stats/chart_layout.h"

namespace stats {

struct Table {
    std::string title;
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;  // as many cells as headers
    std::string note;                            // how the figures are worked out
};

struct ReportChart {
    Chart chart;
    std::string category;                          // heads the labels in the export
    std::vector<const std::vector<Index>*> units;  // the units behind each bar
};

// The summary's figures; the report points into the summary, which must outlive it.
struct Report {
    std::string title;     // "用人单位统计"
    std::string coverage;  // which units, e.g. "查询结果 56 个单位"
    std::size_t unitCount = 0;
    std::vector<Table> tables;  // the totals, the rates
    std::vector<ReportChart> charts;  // one a grouping, then the findings
};

Report reportOf(const Summary& summary, std::string coverage);

// The text that says which units are covered: "全部 1234 个单位" or "查询结果 56 个单位".
std::string coverageText(std::size_t units, bool searchResult);

// The report as CSV lines (GBK, CR LF): the title, coverage and date, then
// each table and chart under its title, blank lines between them.
std::string csvText(const Report& report, const std::string& date);

// The file name the export proposes: "单位统计" and the date as YYYYMMDD, ".csv".
std::string proposedFileName(int year, int month, int day);

}  // namespace stats
