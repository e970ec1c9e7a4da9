#include "net/http.h"

#include <atomic>
#include <cstring>
#include <memory>

#include "net/address.h"
#include "net/request_text.h"
#include "net/watchdog.h"
#include "net/wininet_win.h"

namespace {

constexpr DWORD kReadBlock = 512;
constexpr DWORD kHeaderBuffer = 1024;
constexpr DWORD kContentTypeBuffer = 256;

struct Exchange {
    bool failed = true;     // a handle could not be opened
    bool answered = false;  // a response arrived
    unsigned status = 0;
    std::string body;
    std::string headers;
    std::string contentType;
};

using PendingEvents = std::function<void()>;
using KeepWaiting = std::function<bool()>;

void processPending(const PendingEvents& pending) {
    if (pending) pending();
}

// Connecting, each send and each receive end after the limit; set on the
// root for the platforms that pass it down, and on the connection for those
// that take a connection's own.
void limitWaits(HINTERNET handle) {
    net::wininet::limitWaits(handle,
                             {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT});
}

// 0 when no status line arrived: nothing answered, or the connection closed without a word.
DWORD statusCode(HINTERNET request) {
    DWORD code = 0, size = sizeof code;
    if (!VO_WININET(HttpQueryInfoA, request, DWORD{HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER}, &code, &size,
                    nullptr))
        return 0;
    return code;
}

// One request's handles, closed request first; shared with the worker that
// sends and reads, which may outlive a request given up.
struct Handles {
    net::wininet::Handle root, connection, request;
};

// What the worker receives: the body grows block by block.
struct Received {
    std::atomic<unsigned long long> bytes{0};
    std::string body;
};

// Sends a GET and reads its body; neither the outcome of the send nor the
// status is examined here.
void sendAndRead(HINTERNET request, const std::string& headers, Received& got) {
    char noBody[] = "";
    VO_WININET(HttpSendRequestA, request, headers.c_str(), static_cast<DWORD>(headers.size()), noBody, DWORD{0});
    char block[kReadBlock];
    for (;;) {
        std::memset(block, 0, sizeof block);
        DWORD n = 0;
        VO_WININET(InternetReadFile, request, block, kReadBlock, &n);
        if (n == 0) return;
        got.body.append(block, n);
        got.bytes += n;
    }
}

std::string rawHeaders(HINTERNET request) {
    std::string buffer(kHeaderBuffer, ' ');
    DWORD length = kHeaderBuffer;
    if (!VO_WININET(HttpQueryInfoA, request, static_cast<DWORD>(HTTP_QUERY_RAW_HEADERS_CRLF), buffer.data(), &length,
                    nullptr))
        return std::string(kHeaderBuffer, ' ');  // too long for the buffer, or no response
    return buffer.substr(0, buffer.find('\0'));
}

std::string contentType(HINTERNET request) {
    std::string buffer(kContentTypeBuffer, '\0');
    DWORD length = kContentTypeBuffer;
    if (!VO_WININET(HttpQueryInfoA, request, DWORD{HTTP_QUERY_CONTENT_TYPE}, buffer.data(), &length, nullptr))
        return {};
    return buffer.substr(0, buffer.find('\0'));
}

// While the server is waited for, the caller's windows work (`pending`), and
// `keepWaiting` may give the request up; a server silent for the limit gives
// it up too.
net::Watch watchOf(const PendingEvents& pending, const KeepWaiting& keepWaiting, const Received& got) {
    net::Watch watch;
    watch.progress = [&got] { return got.bytes.load(); };
    if (pending || keepWaiting) {
        watch.poll = std::chrono::milliseconds(20);
        watch.meanwhile = [&pending, &keepWaiting] {
            processPending(pending);
            return !keepWaiting || keepWaiting();
        };
    }
    return watch;
}

// Opens, sends a GET, reads and closes; the handles close in reverse order
// on every path. Sending and reading run on a worker, so that the caller's
// windows stay alive meanwhile; a request given up is closed, the
// documented way to end a blocking call.
Exchange exchange(const std::string& address, const PendingEvents& pending, const KeepWaiting& keepWaiting) {
    Exchange result;
    auto h = std::make_shared<Handles>();
    h->root.reset(VO_WININET(InternetOpenA, net::kAgent, DWORD{INTERNET_OPEN_TYPE_DIRECT}, "", "", DWORD{0}));
    if (!h->root) return result;
    limitWaits(h->root.get());
    // The server is named without its port, which goes on its own.
    const std::string server = net::hostOfAddress(address, true);
    h->connection.reset(VO_WININET(InternetConnectA, h->root.get(), server.c_str(),
                                   static_cast<INTERNET_PORT>(net::portOfAddress(address)), "", "",
                                   DWORD{INTERNET_SERVICE_HTTP}, DWORD{0}, DWORD_PTR{0}));
    if (!h->connection) return result;
    limitWaits(h->connection.get());
    const std::string path = net::pathOfAddress(address);
    h->request.reset(VO_WININET(HttpOpenRequestA, h->connection.get(), nullptr, path.c_str(), "HTTP/1.1", nullptr,
                                nullptr, DWORD{INTERNET_FLAG_RELOAD}, DWORD_PTR{0}));
    if (!h->request) return result;
    result.failed = false;
    const HINTERNET request = h->request.get();
    auto got = std::make_shared<Received>();
    processPending(pending);  // at least once, however soon the answer comes
    const bool inTime = net::runWatched(
        [h, got, request, headers = net::requestHeaderBlock(address)] { sendAndRead(request, headers, *got); },
        {}, watchOf(pending, keepWaiting, *got));
    if (!inTime) {
        h->request.reset();
        return result;  // nothing answered in time, or the caller stopped waiting
    }
    result.body = std::move(got->body);
    result.status = statusCode(request);
    result.answered = !result.body.empty() || result.status != 0;
    result.headers = rawHeaders(request);
    result.contentType = contentType(request);
    return result;
}

// The exchange, then the cookies of its headers stored under the host.
Exchange send(const std::string& address, const PendingEvents& pending, const KeepWaiting& keepWaiting) {
    Exchange ex = exchange(address, pending, keepWaiting);
    if (ex.failed) return ex;
    const std::string cookieAddress = "http://" + net::hostOfAddress(address);
    for (const auto& cookie : net::cookiesOfHeaders(ex.headers)) {
        VO_WININET(InternetSetCookieA, cookieAddress.c_str(), cookie.name.c_str(), cookie.value.c_str());
        processPending(pending);
    }
    return ex;
}

}  // namespace

HTTP类::HTTP类(std::function<void()> pendingEvents) : pendingEvents_(std::move(pendingEvents)) {}

HTTP类::Page HTTP类::fetchPage(const std::string& address, const std::function<bool()>& keepWaiting) const {
    const Exchange ex = send(address, pendingEvents_, keepWaiting);
    if (ex.failed) return {};
    return {net::textUpToZero(ex.body), ex.contentType, ex.answered, ex.status};
}
