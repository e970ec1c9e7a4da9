// A database of the test's own on the PostgreSQL server the test command
// started (scripts/pg-server.sh; its connection text without a database is
// in VO_PG_SERVER): a copy of the server's database "vo", which the server
// schema made, dropped again at the end. Without VO_PG_SERVER the tests
// that need one are skipped.
#pragma once

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include "records/connection.h"

namespace vo_test_server {

inline std::string serverText() {
    const char* s = std::getenv("VO_PG_SERVER");
    return s ? s : "";
}

class ServerDatabase {
public:
    ServerDatabase() {
        if (serverText().empty()) return;
        std::mt19937 rng(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
        name_ = "vo_test_" + std::to_string(rng() % 1000000000u);
        ok_ = maintenance("create database " + name_ + " template vo");
    }
    ~ServerDatabase() {
        if (ok_) maintenance("drop database " + name_ + " with (force)");
    }
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    bool ok() const { return ok_; }
    const std::string& name() const { return name_; }
    // Opens this database.
    std::string connection() const { return serverText() + "Database=" + name_ + ";"; }
    // Runs a statement in the server's own database, "postgres".
    static bool maintenance(const std::string& statement) {
        records::Connection db;
        return db.openWith(serverText() + "Database=postgres;") && db.execute(statement) == 1;
    }

private:
    std::string name_;
    bool ok_ = false;
};

}  // namespace vo_test_server
