// A database another program holds locked: the Access driver has no time-out
// options, so the stand-in waits its own 15 s and then fails the call; a
// shorter lock is waited out. A program that opened the file exclusively
// keeps every other out; one in the middle of a save keeps other saves
// waiting, but no reader (the stand-in keeps its files in SQLite's
// write-ahead log, as the Access driver locks pages, not the file).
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

// Holds the file locked, as another program would, for at most `hold` or
// until released: opened exclusively (SQLite's exclusive locking mode, taken
// while no other program has the file open), or in the middle of a save.
class Lock {
public:
    enum Kind { ExclusiveOpen, Saving };
    Lock(const fs::path &file, Kind kind, std::chrono::seconds hold)
    {
        std::promise<bool> taken;
        auto ready = taken.get_future();
        thread_ = std::thread([this, file, kind, hold, &taken] {
            sqlite3 *db = nullptr;
            bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                      (kind != ExclusiveOpen ||
                       sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK) &&
                      sqlite3_exec(db, kind == ExclusiveOpen ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE", nullptr, nullptr,
                                   nullptr) == SQLITE_OK;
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

// Whether each attempt failed after the whole wait, saying the file is locked.
void expect_waited_and_failed(const std::vector<Attempt> &attempts, const std::vector<Outcome> &outcomes,
                              const std::string *why, const Lock &lock)
{
    for (size_t i = 0; i < attempts.size(); i++) {
        std::printf("%-34s %s after %.1f s\n", attempts[i].what,
                    outcomes[i].succeeded ? "succeeded" : "failed", outcomes[i].seconds);
        EXPECT_FALSE(outcomes[i].succeeded) << attempts[i].what;
        EXPECT_LT(outcomes[i].ended + std::chrono::seconds(1), lock.until()) << attempts[i].what;
        EXPECT_GT(outcomes[i].seconds, 10) << attempts[i].what;  // it did wait
        EXPECT_NE(why[i].find("locked"), std::string::npos) << attempts[i].what << ": " << why[i];
    }
}

// A lock longer than the wait: a file another program opened exclusively
// fails the open; a save fails another program's save, and keeps none of
// its readers waiting. (Both at once, so the waits overlap.)
TEST_F(LockedDatabase, LockLongerThanTheWaitFailsOpenAndSaveButNoRead)
{
    auto streamed = open(), forwarded = open(), updating = open();
    ASSERT_TRUE(streamed && forwarded && updating);
    const fs::path other = tmp_ / "Other.mdb";
    make_database(other);

    // Closed after the save: closing waits for it (see DisconnectingPutsEverySaveIntoTheFile).
    std::unique_ptr<Connection> opened;
    Lock saving(file_, Lock::Saving, std::chrono::seconds(20));
    Lock exclusive(other, Lock::ExclusiveOpen, std::chrono::seconds(20));
    ASSERT_TRUE(saving.taken() && exclusive.taken());
    std::vector<Attempt> reads = {
        {"open", [&] { return (opened = open()) != nullptr; }},
        {"query, read-only static cursor", [&] { return run(*streamed, Kind::StreamedQuery); }},
        {"query, default cursor", [&] { return run(*forwarded, Kind::ForwardedQuery); }},
    };
    for (const Outcome &o : run_together(reads)) EXPECT_TRUE(o.succeeded);
    std::string why[2];
    std::vector<Attempt> attempts = {
        {"update", [&] { return run(*updating, Kind::Update, &why[0]); }},
        {"open of the exclusive file", [&] {
             Connection c(env_);
             const SQLRETURN r = c.driver_connect(access_connection_text(other.string()));
             why[1] = c.diag();
             return SQL_SUCCEEDED(r);
         }},
    };
    expect_waited_and_failed(attempts, run_together(attempts), why, saving);
}

// Another program reads on a cursor it keeps open, as a search does while
// the window lists its rows: a save goes through meanwhile, and the reader
// goes on with the rows as they were when it began.
TEST_F(LockedDatabase, AnOpenCursorKeepsNoSaveWaiting)
{
    auto reading = open(), saving = open();
    ASSERT_TRUE(reading && saving);
    {
        Connection setup(env_);
        ASSERT_TRUE(SQL_SUCCEEDED(setup.driver_connect(access_connection_text(file_.string()))));
        setup.exec("insert into t values (2)");
    }
    Statement st(*reading);
    SQLSetStmtAttr(st.get(), SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0);
    SQLSetStmtAttr(st.get(), SQL_ATTR_CONCURRENCY, reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(st.get(), sql_text("select x from t order by x"), SQL_NTS)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(st.get())));
    std::string why;  // a save that waited for the reader would fail after the whole wait
    EXPECT_TRUE(run(*saving, Kind::Update, &why)) << why;
    SQLINTEGER x = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(st.get())));
    SQLGetData(st.get(), 1, SQL_C_SLONG, &x, 0, nullptr);
    EXPECT_EQ(x, 2) << "the reader's rows stay as they were when it began";
    EXPECT_EQ(SQLFetch(st.get()), SQL_NO_DATA);
}

// A program lets go of the file to copy it, while another keeps it open and
// was reading older rows when the save committed (so the save could not go
// into the file then): the file alone, copied now, holds the save.
TEST_F(LockedDatabase, DisconnectingPutsEverySaveIntoTheFile)
{
    auto reading = open(), saving = open();
    ASSERT_TRUE(reading && saving);
    {
        Statement st(*reading);
        SQLSetStmtAttr(st.get(), SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0);
        SQLSetStmtAttr(st.get(), SQL_ATTR_CONCURRENCY, reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(st.get(), sql_text("select x from t"), SQL_NTS)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(st.get())));
        saving->exec("insert into t values (7)");
    }
    saving.reset();
    const fs::path copy = tmp_ / "copy.mdb";
    fs::copy_file(file_, copy);
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "select count(*) from t where x = 7", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 1) << "the copy of the file lacks the save";
    sqlite3_finalize(count);
    sqlite3_close(db);
}

TEST_F(LockedDatabase, ShortLockIsWaitedOut)
{
    auto streamed = open(), forwarded = open(), updating = open();
    ASSERT_TRUE(streamed && forwarded && updating);

    Lock lock(file_, Lock::Saving, std::chrono::seconds(2));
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
