// A unit store on a database of the test's own: a new Access file with the
// unit table, in a folder of its own, or a copy of the PostgreSQL server's
// database; the connection, the rows model and the store over both.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "records/connection.h"
#include "records/sql_text.h"
#include "tests/empty_database.h"
#include "tests/server_database.h"
#include "tests/stored_unit.h"
#include "units/record_rows.h"
#include "units/unit_store.h"

namespace vo_test_files {

class StoreTest : public testing::Test {
protected:
    void openAccessFile() {
        char dir[] = "/tmp/vo-store-XXXXXX";
        ASSERT_TRUE(mkdtemp(dir));
        dir_ = dir;
        path_ = dir_ + "/Database1.mdb";
        ASSERT_TRUE(writeEmptyDatabase(path_));
        connection_ = records::connectionText(path_);
        ASSERT_TRUE(db_.openWith(connection_));
        ASSERT_EQ(db_.execute(records::tableDefinition()), 1);
    }
    // Only where the test command started a server (vo_test_server::serverText()).
    void openServer() {
        server_.emplace();
        ASSERT_TRUE(server_->ok());
        connection_ = server_->connection();
        ASSERT_TRUE(db_.openWith(connection_));
    }
    void TearDown() override {
        db_.close();
        server_.reset();
        if (path_.empty()) return;
        std::remove(path_.c_str());
        rmdir(dir_.c_str());
    }
    // The unit as another program would read it now.
    std::optional<records::UnitTexts> stored(std::int32_t number) { return storedUnit(connection_, number); }

    std::string dir_, path_, connection_;
    std::optional<vo_test_server::ServerDatabase> server_;
    records::Connection db_;
    units::RecordRows rows_;
    units::UnitStore store_{db_, rows_};
};

}  // namespace vo_test_files
