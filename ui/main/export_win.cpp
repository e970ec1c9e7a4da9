#include "ui/main/export.h"

#include "ui/common/message_box.h"
#include "ui/common/save_file.h"
#include "checks/check.h"
#include "ui/main/csv_export.h"
#include "ui/main/findings_csv.h"

namespace ui {

namespace {

const char kCaption[] = "导出到Excel表格";
const char kFindingsCaption[] = "导出检查结果";

LocalTime today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, 0, 0, 0};
}

}  // namespace

ExportResult writeExportFile(const std::string& path, const units::RecordRows& rows) {
    std::string error = writeWholeFile(path, [&](const PieceWriter& write) { return csv::writeRows(rows, write); });
    return {error.empty(), std::move(error)};
}

void exportRows(HWND owner, const units::RecordRows& rows) {
    const std::string path = askCsvPath(owner, csv::proposedFileName(today()), kCaption);
    if (path.empty()) return;  // cancelled, or the dialog could not open and said so
    // Counted now: a record form may have added a row while the dialog was open.
    const int units = rows.size();
    const ExportResult result = writeExportFile(path, rows);
    if (result.ok)
        message(("已导出" + std::to_string(units) + "条单位信息。").c_str(), kCaption, kInformation);
    else
        message(("导出失败：" + result.error).c_str(), kCaption, kError);
}

void exportFindings(HWND owner, const units::RecordRows& rows, const checks::RegionalFigures& figures) {
    const std::string path = askCsvPath(owner, csv::findingsFileName(today()), kFindingsCaption);
    if (path.empty()) return;
    csv::FindingsWritten written;
    const std::string error = writeWholeFile(
        path, [&](const PieceWriter& write) { return csv::writeFindings(rows, figures, write, &written); });
    if (!error.empty()) {
        message(("导出失败：" + error).c_str(), kFindingsCaption, kError);
        return;
    }
    std::string text = written.findings == 0 ? std::string("列出的单位没有检查发现的问题，导出的表格只有表头。")
                                             : "已导出" + std::to_string(written.units) + "个单位的" +
                                                   std::to_string(written.findings) + "条检查结果。";
    const std::string skipped = checks::skippedNote({{}, checks::skippedRules(figures)});
    if (!skipped.empty()) text += "\r\n\r\n注意：" + skipped + "（可在“检查标准设置”中设置）。";
    message(text.c_str(), kFindingsCaption, kInformation);
}

}  // namespace ui
