// One unit as the windows hand it to each other: its record number and its
// 71 field texts, field k + 1 at index k.
#pragma once

#include <cstdint>

#include "records/sql_text.h"

namespace records {

struct Unit {
    std::int32_t number = 0;  // 0: the database has not numbered it (yet)
    UnitTexts texts;
};

}  // namespace records
