// A unit store on a database of the test's own (tests/unit_database.h: a new
// Access file with the unit table in a folder of the test's own, or a copy of
// the PostgreSQL server's database); the connection, the rows model and the
// store over it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/connection.h"
#include "records/sql_text.h"
#include "tests/stored_unit.h"
#include "tests/temp_folder.h"
#include "tests/unit_database.h"
#include "units/record_rows.h"
#include "units/unit_store.h"

namespace vo_test_files {

class StoreTest : public testing::Test {
protected:
    // Skips the test where `kind` needs a server and the test command
    // started none (vo_test_server::serverText()).
    void openDatabase(Database kind) {
        if (!UnitDatabase::available(kind)) GTEST_SKIP() << "no PostgreSQL server (VO_PG_SERVER)";
        database_.emplace(kind, folder_.path());
        ASSERT_TRUE(database_->ok());
        connection_ = database_->connection();
        ASSERT_TRUE(db_.openWith(connection_));
    }
    void TearDown() override {
        db_.close();
        database_.reset();
    }
    // The unit as another program would read it now.
    std::optional<records::UnitTexts> stored(std::int32_t number) { return storedUnit(connection_, number); }
    // The record numbers of the rows, in their order.
    static std::vector<std::int32_t> recordNumbers(const units::RecordRows& rows) {
        std::vector<std::int32_t> out;
        for (int r = 0; r < rows.size(); ++r) out.push_back(rows.recordNumber(r));
        return out;
    }

    TempFolder folder_;
    std::optional<UnitDatabase> database_;
    std::string connection_;
    records::Connection db_;
    units::RecordRows rows_;
    units::UnitStore store_{db_, rows_};
};

}  // namespace vo_test_files
