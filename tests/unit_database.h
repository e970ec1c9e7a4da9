// A database file of the tests' own with the unit table and the units given,
// made through the driver as the program's own is.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/connection.h"
#include "tests/empty_database.h"

namespace vo_test_files {

// A unit whose fields are "tag-1" ... "tag-71".
inline records::UnitTexts taggedUnit(const std::string& tag) {
    records::UnitTexts u;
    for (std::size_t i = 0; i < u.size(); ++i) u[i] = tag + "-" + std::to_string(i + 1);
    return u;
}

inline void writeUnitDatabase(const std::string& path, const std::vector<records::UnitTexts>& units) {
    ASSERT_TRUE(writeEmptyDatabase(path));
    records::Connection db;
    ASSERT_TRUE(db.open(path));
    ASSERT_EQ(db.execute(records::tableDefinition()), 1);
    ASSERT_TRUE(db.setAutoCommit(false));
    for (const auto& u : units) ASSERT_EQ(db.execute(records::insertStatement(u)), 1);
    ASSERT_TRUE(db.commit());
}

}  // namespace vo_test_files
