#include "ui/main/csv_export.h"

#include <cstdio>

#include "base/csv_field.h"
#include "records/schema.h"

namespace ui::csv {

namespace {

constexpr std::size_t kPiece = 1 << 20;

}  // namespace

bool writeWhenFull(std::string& out, const std::function<bool(std::string_view)>& write) {
    if (out.size() < kPiece) return true;
    const bool written = write(out);
    out.clear();
    return written;
}

std::string datedFileName(const char* name, const LocalTime& today) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", today.year, today.month, today.day);
    return std::string(name) + date + ".csv";
}

bool writeRows(const units::RecordRows& rows, const std::function<bool(std::string_view)>& write) {
    std::string out;
    out.reserve(kPiece + 64 * 1024);
    // Headed by the field names: the list's header of field 39 is not its name.
    for (std::size_t k = 0; k < records::kFieldCount; ++k) {
        if (k) out += ',';
        base::csv::appendField(out, records::kFields[k].name);
    }
    out += "\r\n";
    for (int r = 0; r < rows.size(); ++r) {
        const auto cells = rows.cells(r);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (k) out += ',';
            base::csv::appendField(out, cells[k]);
        }
        out += "\r\n";
        if (!writeWhenFull(out, write)) return false;
    }
    return write(out);
}

std::string proposedFileName(const LocalTime& today) { return datedFileName("单位信息", today); }

}  // namespace ui::csv
