// What the benchmarks of the checks and of the statistics work on:
// fictional units as the record list holds them, and an office's regional
// figures, so that every rule runs.
#pragma once

#include <cstddef>
#include <string>

#include "checks/rules.h"
#include "tools/sampledb/sample_units.h"
#include "units/record_rows.h"

namespace bench {

inline units::RecordRows sampleRows(int count) {
    units::RecordRows rows;
    rows.reserve(static_cast<std::size_t>(count));
    sampledb::UnitMaker maker;
    for (int i = 0; i < count; ++i) {
        const records::UnitTexts unit = maker.next();
        units::RecordRows::Builder row(rows, i + 1);
        for (const std::string& text : unit) row.add(text);
        row.finish();
    }
    return rows;
}

inline checks::RegionalFigures officeFigures() {
    checks::RegionalFigures figures;
    figures.monthlyWage = 2690;
    figures.hourlyWage = 24;
    figures.disabilityQuota = 1.5;
    return figures;
}

}  // namespace bench
