// Work that takes a while, done so that the windows keep working: on a
// thread of its own when it touches nothing a window touches meanwhile (a
// file read on a connection of its own, rows of its own), or between the
// steps of work on the window thread's own connection.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>

namespace merge_ui {

// Runs `work` on a thread of its own and returns once it is done; meanwhile
// this thread's windows keep working and `meanwhile` runs about ten times a
// second (to show progress). False when no thread could be started: then
// nothing ran.
bool runAside(const std::function<void()>& work, const std::function<void()>& meanwhile);

// Between two steps of work on the window thread: lets the windows work
// (at most every few hundredths of a second, as that costs more than a
// step) and says whether to go on.
class BetweenSteps {
public:
    explicit BetweenSteps(const std::atomic<bool>& stop, std::function<void()> show = {})
        : stop_(stop), show_(std::move(show)) {}
    bool operator()();

private:
    const std::atomic<bool>& stop_;
    std::function<void()> show_;
    std::chrono::steady_clock::time_point last_{};
    bool quit_ = false;
};

}  // namespace merge_ui
