#include "ui/main/export.h"

#include "ui/common/message_box.h"
#include "ui/common/save_file.h"
#include "ui/main/csv_export.h"

namespace ui {

namespace {

const char kCaption[] = "导出到Excel表格";

}  // namespace

ExportResult writeExportFile(const std::string& path, const units::RecordRows& rows) {
    std::string error = writeWholeFile(path, [&](const PieceWriter& write) { return csv::writeRows(rows, write); });
    return {error.empty(), std::move(error)};
}

void exportRows(HWND owner, const units::RecordRows& rows) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string path = askCsvPath(owner, csv::proposedFileName({now.wYear, now.wMonth, now.wDay, 0, 0, 0}), kCaption);
    if (path.empty()) return;  // cancelled, or the dialog could not open and said so
    // Counted now: a record form may have added a row while the dialog was open.
    const int units = rows.size();
    const ExportResult result = writeExportFile(path, rows);
    if (result.ok)
        message(("已导出" + std::to_string(units) + "条单位信息。").c_str(), kCaption, kInformation);
    else
        message(("导出失败：" + result.error).c_str(), kCaption, kError);
}

}  // namespace ui
