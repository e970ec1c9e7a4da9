// A database of a test's own with the unit table: an Access file made
// through the driver as the program's own is (through the stand-in), with
// the units given, or a copy of the server schema's database on the
// PostgreSQL server (tests/server_database.h).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "records/connection.h"
#include "tests/empty_database.h"
#include "tests/server_database.h"

namespace vo_test_files {

// A unit whose fields are "tag-1" ... "tag-71".
inline records::UnitTexts taggedUnit(const std::string& tag) {
    records::UnitTexts u;
    for (std::size_t i = 0; i < u.size(); ++i) u[i] = tag + "-" + std::to_string(i + 1);
    return u;
}

// Makes the Access file at `path` with the unit table, holding `units` in
// their order (numbered 1, 2, ...); false when any step fails.
inline bool writeUnitDatabase(const std::string& path, const std::vector<records::UnitTexts>& units = {}) {
    records::Connection db;
    if (!writeEmptyDatabase(path) || !db.open(path) || db.execute(records::tableDefinition()) != 1 ||
        !db.setAutoCommit(false))
        return false;
    for (const auto& u : units)
        if (db.execute(records::insertStatement(u)) != 1) return false;
    return db.commit();
}

enum class Database { AccessFile, Server };
inline void PrintTo(Database d, std::ostream* os) { *os << (d == Database::Server ? "server" : "Access file"); }
// The name of a test instantiated for each kind.
inline std::string databaseName(const testing::TestParamInfo<Database>& info) {
    return info.param == Database::Server ? "Server" : "AccessFile";
}

// The empty unit table on either kind: an Access file "Database1.mdb" in
// `folder` (the caller's, removed by the caller), or a server database,
// dropped when the object goes.
class UnitDatabase {
public:
    UnitDatabase(Database kind, const std::string& folder) {
        if (kind == Database::Server) {
            server_.emplace();
            ok_ = server_->ok();
            connection_ = server_->connection();
            return;
        }
        path_ = folder + "/Database1.mdb";
        connection_ = records::connectionText(path_);
        ok_ = writeUnitDatabase(path_);
    }
    UnitDatabase(const UnitDatabase&) = delete;
    UnitDatabase& operator=(const UnitDatabase&) = delete;

    // Whether a test on `kind` can run here: the server's need one.
    static bool available(Database kind) { return kind == Database::AccessFile || !vo_test_server::serverText().empty(); }
    bool ok() const { return ok_; }
    // What the program opens it with.
    const std::string& connection() const { return connection_; }
    // The Access file; empty for the server.
    const std::string& path() const { return path_; }
    // The server's database's name; empty for an Access file.
    std::string serverName() const { return server_ ? server_->name() : std::string(); }

private:
    std::optional<vo_test_server::ServerDatabase> server_;
    std::string path_, connection_;
    bool ok_ = false;
};

}  // namespace vo_test_files
