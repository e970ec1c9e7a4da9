// A small HTTP server on 127.0.0.1 for the tests, on a thread of its own:
// it records every request and answers each with the reply its handler
// picks, one connection at a time.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

struct SeenRequest {
    std::string method;
    std::string target;
    std::vector<std::string> headers;  // the header lines in order, without line ends
    std::string body;
    // Value of the first header named `name` (any case); empty when missing.
    std::string header(const std::string& name) const;
    int count(const std::string& name) const;
};

struct Reply {
    std::string bytes;        // sent as they are
    bool silentClose = false; // close the connection without a word
    bool hang = false;        // then keep the connection without a word until the server stops
};

class TestHttpServer {
public:
    using Handler = std::function<Reply(const SeenRequest&)>;

    explicit TestHttpServer(Handler handler);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string url(const std::string& path = "/") const;
    std::vector<SeenRequest> requests() const;

    // A 200 answer with `body`, its length, and `headers` (lines ending in CR LF).
    static Reply ok(const std::string& body, const std::string& headers = "");
    static Reply status(const std::string& statusLine, const std::string& body);
    // A port on 127.0.0.1 that nobody listens on.
    static int refusedPort();

private:
    static DWORD WINAPI threadMain(void* self);
    void serve();
    void answer(std::uintptr_t client);  // a SOCKET

    Handler handler_;
    std::uintptr_t listener_ = ~std::uintptr_t{0};  // a SOCKET
    int port_ = 0;
    HANDLE thread_ = nullptr;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<SeenRequest> seen_;
};

// A server that takes connections and never says a word: it listens on
// `address`:`port` and leaves every connection waiting in its queue.
class SilentListener {
public:
    SilentListener(const char* address, int port);
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    bool listening() const;

private:
    std::uintptr_t socket_;  // a SOCKET
};

}  // namespace testing_support
