#include "ui/main/csv_export.h"

#include <cstdio>

#include "base/csv_field.h"
#include "records/schema.h"

namespace ui::csv {

bool writeRows(const units::RecordRows& rows, const std::function<bool(std::string_view)>& write) {
    constexpr std::size_t kChunk = 1 << 20;
    std::string out;
    out.reserve(kChunk + 64 * 1024);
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
        if (out.size() >= kChunk) {
            if (!write(out)) return false;
            out.clear();
        }
    }
    return write(out);
}

std::string proposedFileName(const LocalTime& today) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", today.year, today.month, today.day);
    return std::string("单位信息") + date + ".csv";
}

}  // namespace ui::csv
