// The unit as another program reads it now: the tests' check of what a save
// really stored.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "records/result.h"

namespace vo_test_files {

// Nothing when the database holds no unit of that number.
inline std::optional<records::UnitTexts> storedUnit(const std::string& connection, std::int32_t number) {
    records::Connection other;
    EXPECT_TRUE(other.openWith(connection));
    records::Result r(other, records::unitStatement(number));
    r.first();
    if (r.atEnd()) return std::nullopt;
    return r.unitTexts();
}

}  // namespace vo_test_files
