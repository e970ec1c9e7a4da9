// One transaction on a connection as a scope: auto-commit off for the
// lifetime of the object, where the database allows it; what was not
// committed is rolled back.
#pragma once

#include "records/connection.h"

namespace records {

class Transaction {
public:
    explicit Transaction(Connection& db) : db_(db), on_(db.setAutoCommit(false)) {}
    ~Transaction() {
        if (!on_) return;
        if (!done_) db_.rollback();
        db_.setAutoCommit(true);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Whether the changes wait for commit(); false where the database took
    // no transaction (each change then stands on its own).
    bool started() const { return on_; }
    // True when the changes are stored (always, where the database has no transactions).
    bool commit() {
        done_ = true;
        return !on_ || db_.commit();
    }

private:
    Connection& db_;
    bool on_;
    bool done_ = false;
};

}  // namespace records
