// A database of a test's own holding the empty unit table: an Access file in
// a folder of its own (through the stand-in), or a copy of the server
// schema's database on the PostgreSQL server (tests/server_database.h).
// Removed again when the object goes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "records/connection.h"
#include "tests/empty_database.h"
#include "tests/server_database.h"

namespace vo_test_files {

enum class Database { AccessFile, Server };
inline void PrintTo(Database d, std::ostream* os) { *os << (d == Database::Server ? "server" : "Access file"); }
// The name of a test instantiated for each kind.
inline std::string databaseName(const testing::TestParamInfo<Database>& info) {
    return info.param == Database::Server ? "Server" : "AccessFile";
}

class UnitDatabase {
public:
    explicit UnitDatabase(Database kind) {
        if (kind == Database::Server) {
            server_.emplace();
            ok_ = server_->ok();
            connection_ = server_->connection();
            return;
        }
        char dir[] = "/tmp/vo-units-XXXXXX";
        if (!mkdtemp(dir)) return;
        dir_ = dir;
        path_ = dir_ + "/Database1.mdb";
        connection_ = records::connectionText(path_);
        records::Connection db;
        ok_ = writeEmptyDatabase(path_) && db.openWith(connection_) && db.execute(records::tableDefinition()) == 1;
    }
    ~UnitDatabase() {
        if (dir_.empty()) return;
        std::remove(path_.c_str());
        rmdir(dir_.c_str());
    }
    UnitDatabase(const UnitDatabase&) = delete;
    UnitDatabase& operator=(const UnitDatabase&) = delete;

    // Whether a test on `kind` can run here: the server's need one.
    static bool available(Database kind) { return kind == Database::AccessFile || !vo_test_server::serverText().empty(); }
    bool ok() const { return ok_; }
    // What the program opens it with.
    const std::string& connection() const { return connection_; }
    // The server's database's name; empty for an Access file.
    std::string serverName() const { return server_ ? server_->name() : std::string(); }

private:
    std::optional<vo_test_server::ServerDatabase> server_;
    std::string dir_, path_, connection_;
    bool ok_ = false;
};

}  // namespace vo_test_files
