#include "net/watchdog.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace net {

namespace {

struct Shared {
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    bool givenUp = false;
};

}  // namespace

bool runWatched(std::function<void()> call, std::function<void()> late, const Watch& watch) {
    using Clock = std::chrono::steady_clock;
    auto shared = std::make_shared<Shared>();
    try {
        std::thread([shared, call = std::move(call), late = std::move(late)] {
            call();
            std::unique_lock<std::mutex> lock(shared->mutex);
            shared->finished = true;
            if (shared->givenUp) {
                lock.unlock();
                if (late) late();
                return;
            }
            shared->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }

    unsigned long long seen = watch.progress ? watch.progress() : 0;
    auto deadline = Clock::now() + watch.limit;
    std::unique_lock<std::mutex> lock(shared->mutex);
    while (!shared->finished) {
        const auto now = Clock::now();
        if (now >= deadline) {
            shared->givenUp = true;
            return false;
        }
        shared->ended.wait_until(lock, std::min(deadline, now + watch.poll));
        if (shared->finished || (!watch.progress && !watch.meanwhile)) continue;
        lock.unlock();
        const bool goOn = !watch.meanwhile || watch.meanwhile();
        const unsigned long long measured = watch.progress ? watch.progress() : seen;
        lock.lock();
        if (!goOn && !shared->finished) {
            shared->givenUp = true;
            return false;
        }
        if (measured != seen) {
            seen = measured;
            deadline = Clock::now() + watch.limit;
        }
    }
    return true;
}

}  // namespace net
