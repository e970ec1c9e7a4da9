// A blocking call that may never come back, run so that its caller waits no
// longer than a limit: the call runs on a worker thread of its own, and the
// caller waits until it ends, or until the limit passes without progress.
// A call given up goes on alone: it must own everything it touches, and
// `late` tidies what it leaves once it returns (if it ever does).
#pragma once

#include <chrono>
#include <functional>

namespace net {

// How long a network operation may wait for its peer: each connect, send
// and receive of the web fetch and of the transfer.
inline constexpr std::chrono::milliseconds kNetworkWait{15000};

struct Watch {
    std::chrono::milliseconds limit = kNetworkWait;
    // A measure that changes while the call advances (the bytes written so
    // far, say); each change starts the limit afresh. Empty: the limit
    // counts from the start.
    std::function<unsigned long long()> progress;
    std::chrono::milliseconds poll{200};
    // Runs on the waiting thread at every poll while the call is under way
    // (a window's pending messages, say); false gives the call up at once.
    std::function<bool()> meanwhile;
};

// True when `call` ended within the limit. False when it was given up (the
// limit passed, `meanwhile` said so, or no thread could be started for
// it); `late` then runs on the worker after `call` returns.
bool runWatched(std::function<void()> call, std::function<void()> late, const Watch& watch = {});

}  // namespace net
