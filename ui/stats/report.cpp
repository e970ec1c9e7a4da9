#include "ui/stats/report.h"

#include <cmath>
#include <cstdio>

#include "base/csv_field.h"
#include "checks/check.h"

namespace stats {

namespace {

const char kTitle[] = "用人单位统计";
const char kTotalsNote[] =
    "合计只加能读出数字的单位，“25人”“3.5万元”等写法都能读出；空白的不计，写了却读不出数字的另行计数。";

double percentOf(std::size_t count, std::size_t of) {
    return of ? static_cast<double>(count) * 100 / static_cast<double>(of) : 0;
}

// A share in a column headed "（%）": "37.5", "100"; a spreadsheet reads it as a number.
std::string percentFigure(double percent) { return numberText(std::round(percent * 10) / 10); }

Bar barOf(std::string label, std::size_t count, std::size_t of, bool apart) {
    return {std::move(label), count, std::to_string(count) + "（" + percentText(percentOf(count, of)) + "）", apart};
}

Table totals(const Summary& s) {
    Table t{"人数与金额合计", {"项目", "合计", "有数值的单位", "无法读取的单位"}, {}, kTotalsNote};
    for (std::size_t i = 0; i < kTotalCount; ++i) {
        const TotalFigure& f = s.totals[i];
        t.rows.push_back({std::string(kTotals[i].field) + "（" + kTotals[i].unit + "）", numberText(f.sum),
                          std::to_string(f.read), std::to_string(f.unreadable)});
    }
    return t;
}

Table rates(const Summary& s) {
    Table t{"比率", {"项目", "比率（%）", "分子合计", "分母合计", "单位数"}, {}, {}};
    for (std::size_t i = 0; i < kRateCount; ++i) {
        const Rate& r = kRates[i];
        const RateFigure& f = s.rates[i];
        t.rows.push_back({r.name, f.known() ? percentFigure(f.percent()) : "—", numberText(f.part), numberText(f.whole),
                          std::to_string(f.units)});
        if (!t.note.empty()) t.note += "；";
        t.note += std::string(r.name) + " = " + r.part + " ÷ " +
                  (r.wholeIsPartAndOther ? std::string("（") + r.part + " + " + r.other + "）" : std::string(r.other));
    }
    t.note += "。只计两项都能读出数字的单位。";
    return t;
}

ReportChart grouping(const Summary& s, std::size_t g) {
    const Grouped& grouped = s.grouped[g];
    ReportChart c{{std::string("按") + kGroupings[g].field, {}, {}}, kGroupings[g].field, {}};
    for (const Group& group : grouped.groups) {
        c.chart.bars.push_back(barOf(label(grouped, group), group.units.size(), s.size(), group.kind != Group::Value));
        c.units.push_back(&group.units);
        if (group.kind == Group::Others) c.chart.note = "其他：另外 " + std::to_string(group.values) + " 种值合在一起";
    }
    return c;
}

ReportChart findings(const Summary& s) {
    ReportChart c{{"检查发现问题的单位", {}, {}}, "问题", {}};
    for (const FindingGroup& f : s.findings) {
        if (f.units.empty()) continue;
        c.chart.bars.push_back(barOf(f.label(), f.units.size(), s.size(), false));
        c.units.push_back(&f.units);
    }
    const std::string note = checks::skippedNote({{}, s.skipped});
    c.chart.note = c.chart.bars.empty() ? "没有发现问题" + std::string(note.empty() ? "" : "；") + note : note;
    return c;
}

void appendLine(std::string& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) out += ',';
        base::csv::appendField(out, cells[i]);
    }
    out += "\r\n";
}

}  // namespace

Report reportOf(const Summary& summary, std::string coverage) {
    Report r;
    r.title = kTitle;
    r.coverage = std::move(coverage);
    r.unitCount = summary.size();
    r.tables = {totals(summary), rates(summary)};
    for (std::size_t g = 0; g < kGroupingCount; ++g) r.charts.push_back(grouping(summary, g));
    r.charts.push_back(findings(summary));
    return r;
}

std::string coverageText(std::size_t units, bool searchResult) {
    return std::string(searchResult ? "查询结果 " : "全部 ") + std::to_string(units) + " 个单位";
}

std::string csvText(const Report& report, const std::string& date) {
    std::string out;
    appendLine(out, {report.title});
    appendLine(out, {"统计范围", report.coverage});
    appendLine(out, {"统计日期", date});
    for (const Table& t : report.tables) {
        out += "\r\n";
        appendLine(out, {t.title});
        appendLine(out, t.headers);
        for (const auto& row : t.rows) appendLine(out, row);
        if (!t.note.empty()) appendLine(out, {t.note});
    }
    for (const ReportChart& c : report.charts) {
        out += "\r\n";
        appendLine(out, {c.chart.title});
        appendLine(out, {c.category, "单位数", "占比（%）"});
        for (const Bar& b : c.chart.bars)
            appendLine(out, {b.label, std::to_string(b.count), percentFigure(percentOf(b.count, report.unitCount))});
        if (!c.chart.note.empty()) appendLine(out, {c.chart.note});
    }
    return out;
}

std::string proposedFileName(int year, int month, int day) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", year, month, day);
    return std::string("单位统计") + date + ".csv";
}

}  // namespace stats
