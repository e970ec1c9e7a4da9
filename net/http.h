// The web accessor. It holds no data of its own beyond what it is given:
// every request opens, uses and closes its own WinINet handles, so any two
// objects behave alike. Connecting, sending and receiving each give up
// after a limit (net::kNetworkWait) instead of waiting without end, and
// the caller's windows work while it waits.
#pragma once

#include <functional>
#include <string>

class HTTP类 {
public:
    // A fetched page: its text (the body up to its first zero byte, in the
    // page's own character set), the response's Content-Type, and whether
    // the server sent a response at all.
    struct Page {
        std::string text;
        std::string contentType;
        bool answered = false;
        unsigned status = 0;  // the response's status code; 0 when none arrived
    };

    // `pendingEvents` runs over and over while a request waits for the
    // server (the request itself goes on a worker thread), and after every
    // cookie stored, so that the caller's windows stay alive meanwhile.
    explicit HTTP类(std::function<void()> pendingEvents = {});
    virtual ~HTTP类() = default;

    // The page at `address`; empty text and not answered on failure. While
    // it waits, `keepWaiting` is asked too: false gives the fetch up (the
    // page then reads as not answered).
    Page fetchPage(const std::string& address, const std::function<bool()>& keepWaiting = {}) const;

private:
    std::function<void()> pendingEvents_;
};
