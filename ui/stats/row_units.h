// The record list's rows as the units a summary covers: what the list
// shows at that moment, all units or a search's result.
#pragma once

#include "stats/summary.h"
#include "units/record_rows.h"

namespace ui {

class RowUnits : public stats::Units {
public:
    explicit RowUnits(const units::RecordRows& rows) : rows_(rows) {}
    std::size_t size() const override { return static_cast<std::size_t>(rows_.size()); }
    std::int32_t number(std::size_t i) const override { return rows_.recordNumber(static_cast<int>(i)); }
    Texts texts(std::size_t i) const override { return rows_.cells(static_cast<int>(i)); }

private:
    const units::RecordRows& rows_;
};

}  // namespace ui
