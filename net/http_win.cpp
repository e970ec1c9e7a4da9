#include "net/http.h"

#include <cstring>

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
    std::string body;
    std::string headers;
    std::string contentType;
};

using PendingEvents = std::function<void()>;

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

// Neither the outcome of the send nor the status is examined here.
void sendGet(HINTERNET request, const std::string& headers) {
    char noBody[] = "";
    VO_WININET(HttpSendRequestA, request, headers.c_str(), static_cast<DWORD>(headers.size()), noBody, DWORD{0});
}

std::string readBody(HINTERNET request, const PendingEvents& pending) {
    std::string body;
    char block[kReadBlock];
    for (;;) {
        std::memset(block, 0, sizeof block);
        processPending(pending);
        DWORD got = 0;
        VO_WININET(InternetReadFile, request, block, kReadBlock, &got);
        if (got == 0) return body;
        body.append(block, got);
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

// Opens, sends a GET, reads and closes; the handles close in reverse order on every path.
Exchange exchange(const std::string& address, const PendingEvents& pending) {
    Exchange result;
    net::wininet::Handle root(
        VO_WININET(InternetOpenA, net::kAgent, DWORD{INTERNET_OPEN_TYPE_DIRECT}, "", "", DWORD{0}));
    if (!root) return result;
    limitWaits(root.get());
    // The server is named without its port, which goes on its own.
    const std::string server = net::hostOfAddress(address, true);
    net::wininet::Handle connection(VO_WININET(InternetConnectA, root.get(), server.c_str(),
                                               static_cast<INTERNET_PORT>(net::portOfAddress(address)), "", "",
                                               DWORD{INTERNET_SERVICE_HTTP}, DWORD{0}, DWORD_PTR{0}));
    if (!connection) return result;
    limitWaits(connection.get());
    const std::string path = net::pathOfAddress(address);
    net::wininet::Handle request(VO_WININET(HttpOpenRequestA, connection.get(), nullptr, path.c_str(), "HTTP/1.1",
                                            nullptr, nullptr, DWORD{INTERNET_FLAG_RELOAD}, DWORD_PTR{0}));
    if (!request) return result;
    result.failed = false;
    sendGet(request.get(), net::requestHeaderBlock(address));
    result.body = readBody(request.get(), pending);
    result.answered = !result.body.empty() || statusCode(request.get()) != 0;
    result.headers = rawHeaders(request.get());
    result.contentType = contentType(request.get());
    return result;
}

// The exchange, then the cookies of its headers stored under the host.
Exchange send(const std::string& address, const PendingEvents& pending) {
    Exchange ex = exchange(address, pending);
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

HTTP类::Page HTTP类::fetchPage(const std::string& address) const {
    const Exchange ex = send(address, pendingEvents_);
    if (ex.failed) return {};
    return {net::textUpToZero(ex.body), ex.contentType, ex.answered};
}

std::string HTTP类::fetchPageText(const std::string& address, bool* answered) const {
    Page page = fetchPage(address);
    if (answered) *answered = page.answered;
    return std::move(page.text);
}
