// A database another program holds locked: the Access driver has no time-out
// options, so the stand-in waits its own 15 s and then fails the call; a
// shorter lock is waited out.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "odbc_test_support.h"

using namespace vo_test;
using Clock = std::chrono::steady_clock;

namespace {

// Holds an exclusive transaction on a file, as another program would, for
// at most `hold` or until released.
class Lock {
public:
    Lock(const fs::path &file, std::chrono::seconds hold)
    {
        std::promise<bool> taken;
        auto ready = taken.get_future();
        thread_ = std::thread([this, file, hold, &taken] {
            sqlite3 *db = nullptr;
            bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            taken.set_value(ok);
            std::unique_lock<std::mutex> lk(m_);
            cv_.wait_for(lk, hold, [this] { return released_; });
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        taken_ = ready.get();
        until_ = Clock::now() + hold;
    }
    ~Lock()
    {
        {
            std::lock_guard<std::mutex> lk(m_);
            released_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    bool taken() const { return taken_; }
    Clock::time_point until() const { return until_; }

private:
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    bool released_ = false;
    bool taken_ = false;
    Clock::time_point until_;
};

struct Attempt {
    const char *what;
    std::function<bool()> run;  // true when the call succeeded
};

struct Outcome {
    bool succeeded;
    Clock::time_point ended;
    double seconds;
};

// Runs every attempt at once, so the waits overlap.
std::vector<Outcome> run_together(const std::vector<Attempt> &attempts)
{
    std::vector<std::future<Outcome>> running;
    for (const Attempt &a : attempts)
        running.push_back(std::async(std::launch::async, [&a] {
            auto start = Clock::now();
            bool ok = a.run();
            auto end = Clock::now();
            return Outcome{ok, end, std::chrono::duration<double>(end - start).count()};
        }));
    std::vector<Outcome> out;
    for (auto &r : running)
        out.push_back(r.get());
    return out;
}

class LockedDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        make_database(file_);
        Connection setup(env_);
        ASSERT_TRUE(SQL_SUCCEEDED(setup.driver_connect(access_connection_text(file_.string()))))
            << setup.diag();
        setup.exec("create table t (x integer)");
        setup.exec("insert into t values (1)");
    }

    std::unique_ptr<Connection> open(std::string *why = nullptr)
    {
        auto c = std::make_unique<Connection>(env_);
        SQLRETURN r = c->driver_connect(access_connection_text(file_.string()));
        if (why)
            *why = c->diag();
        return SQL_SUCCEEDED(r) ? std::move(c) : nullptr;
    }

    // A query reads on a read-only static cursor, as the program's does, or
    // on the real driver's default cursor.
    enum class Kind { StreamedQuery, ForwardedQuery, Update };
    static bool run(const Connection &c, Kind kind, std::string *why = nullptr)
    {
        Statement st(c);
        if (kind == Kind::StreamedQuery) {
            SQLSetStmtAttr(st.get(), SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0);
            SQLSetStmtAttr(st.get(), SQL_ATTR_CONCURRENCY,
                           reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);
        }
        const char *sql = kind == Kind::Update ? "update t set x = x + 1" : "select x from t";
        SQLRETURN r = SQLExecDirect(st.get(), sql_text(sql), SQL_NTS);
        if (SQL_SUCCEEDED(r) && kind != Kind::Update)
            r = SQLFetch(st.get());
        if (why)
            *why = st.diag();
        return SQL_SUCCEEDED(r);
    }

    TempDir tmp_;
    fs::path file_ = tmp_ / "Database1.mdb";
    Environment env_;
};

TEST_F(LockedDatabase, LockLongerThanTheWaitFailsOpenQueryAndExecute)
{
    auto streamed = open(), forwarded = open(), updating = open();
    ASSERT_TRUE(streamed && forwarded && updating);

    Lock lock(file_, std::chrono::seconds(20));
    ASSERT_TRUE(lock.taken());
    std::string why[4];
    std::vector<Attempt> attempts = {
        {"open", [&] { return open(&why[0]) != nullptr; }},
        {"query, read-only static cursor", [&] { return run(*streamed, Kind::StreamedQuery, &why[1]); }},
        {"query, default cursor", [&] { return run(*forwarded, Kind::ForwardedQuery, &why[2]); }},
        {"update", [&] { return run(*updating, Kind::Update, &why[3]); }},
    };
    auto outcomes = run_together(attempts);
    for (size_t i = 0; i < attempts.size(); i++) {
        std::printf("%-34s %s after %.1f s\n", attempts[i].what,
                    outcomes[i].succeeded ? "succeeded" : "failed", outcomes[i].seconds);
        EXPECT_FALSE(outcomes[i].succeeded) << attempts[i].what;
        EXPECT_LT(outcomes[i].ended + std::chrono::seconds(1), lock.until()) << attempts[i].what;
        EXPECT_GT(outcomes[i].seconds, 10) << attempts[i].what;  // it did wait
        EXPECT_NE(why[i].find("locked"), std::string::npos) << attempts[i].what << ": " << why[i];
    }
}

TEST_F(LockedDatabase, ShortLockIsWaitedOut)
{
    auto streamed = open(), forwarded = open(), updating = open();
    ASSERT_TRUE(streamed && forwarded && updating);

    Lock lock(file_, std::chrono::seconds(2));
    ASSERT_TRUE(lock.taken());
    std::vector<Attempt> attempts = {
        {"open", [&] { return open() != nullptr; }},
        {"query, read-only static cursor", [&] { return run(*streamed, Kind::StreamedQuery); }},
        {"query, default cursor", [&] { return run(*forwarded, Kind::ForwardedQuery); }},
        {"update", [&] { return run(*updating, Kind::Update); }},
    };
    auto outcomes = run_together(attempts);
    for (size_t i = 0; i < attempts.size(); i++) {
        std::printf("%-34s %s after %.1f s\n", attempts[i].what,
                    outcomes[i].succeeded ? "succeeded" : "failed", outcomes[i].seconds);
        EXPECT_TRUE(outcomes[i].succeeded) << attempts[i].what;
    }
}

}  // namespace
