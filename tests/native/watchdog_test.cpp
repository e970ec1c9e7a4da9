#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "net/watchdog.h"

using namespace std::chrono_literals;

namespace {

struct Trace {
    std::atomic<bool> callEnded{false};
    std::atomic<bool> lateRan{false};
    std::atomic<unsigned long long> progress{0};
};

net::Watch limitOf(std::chrono::milliseconds limit) {
    net::Watch watch;
    watch.limit = limit;
    return watch;
}

bool waitFor(const std::atomic<bool>& flag) {
    for (int i = 0; i < 500 && !flag; ++i) std::this_thread::sleep_for(10ms);
    return flag;
}

}  // namespace

TEST(Watchdog, CallWithinTheLimitReturnsItsEnd) {
    auto t = std::make_shared<Trace>();
    int result = 0;
    EXPECT_TRUE(net::runWatched([&result] { result = 42; }, [t] { t->lateRan = true; }, limitOf(1000ms)));
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(t->lateRan);
}

TEST(Watchdog, SilentCallIsGivenUpAndTidiesAfterItself) {
    auto t = std::make_shared<Trace>();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(net::runWatched(
        [t] {
            std::this_thread::sleep_for(1s);
            t->callEnded = true;
        },
        [t] { t->lateRan = t->callEnded.load(); }, limitOf(100ms)));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 100ms);
    EXPECT_LT(waited, 800ms) << "the caller waited for the call";
    EXPECT_TRUE(waitFor(t->lateRan)) << "late runs once the call is back";
}

TEST(Watchdog, ProgressStartsTheLimitAfresh) {
    auto t = std::make_shared<Trace>();
    // Twelve steps of 80 ms: the whole takes far longer than the limit, no pause does.
    auto steps = [t] {
        for (int i = 0; i < 12; ++i) {
            std::this_thread::sleep_for(80ms);
            ++t->progress;
        }
    };
    net::Watch watch{400ms, [t] { return t->progress.load(); }, 20ms, {}};
    EXPECT_TRUE(net::runWatched(steps, {}, watch));
    EXPECT_EQ(t->progress, 12u);
    // The same steps stop advancing half way: given up a limit after the last one.
    t->progress = 0;
    auto stalls = [t] {
        for (int i = 0; i < 5; ++i) {
            std::this_thread::sleep_for(80ms);
            ++t->progress;
        }
        std::this_thread::sleep_for(1s);
        t->callEnded = true;
    };
    EXPECT_FALSE(net::runWatched(stalls, [t] { t->lateRan = true; }, watch));
    EXPECT_EQ(t->progress, 5u);
    EXPECT_FALSE(t->callEnded);
    EXPECT_TRUE(waitFor(t->lateRan));
}

TEST(Watchdog, MeanwhileRunsWhileWaitingAndMayGiveTheCallUp) {
    auto t = std::make_shared<Trace>();
    int turns = 0;
    net::Watch watch = limitOf(5000ms);
    watch.poll = 10ms;
    watch.meanwhile = [&turns] { return ++turns < 3; };  // the user cancels at the third turn
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(net::runWatched(
        [t] {
            std::this_thread::sleep_for(1s);
            t->callEnded = true;
        },
        [t] { t->lateRan = t->callEnded.load(); }, watch));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 800ms) << "given up at once";
    EXPECT_EQ(turns, 3);
    EXPECT_TRUE(waitFor(t->lateRan));

    // A call that ends meanwhile is not given up.
    turns = 0;
    watch.meanwhile = [&turns] { return ++turns < 1000; };
    EXPECT_TRUE(net::runWatched([] { std::this_thread::sleep_for(100ms); }, {}, watch));
    EXPECT_GE(turns, 3) << "it ran at every poll";
}
