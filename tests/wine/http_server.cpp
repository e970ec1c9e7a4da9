#include <winsock2.h>

#include "http_server.h"

#include <cstdlib>

namespace testing_support {

namespace {

struct WinsockScope {
    WinsockScope() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~WinsockScope() { WSACleanup(); }
};

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

SOCKET listenOn(const char* address, int* port) {
    static WinsockScope winsock;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = inet_addr(address);
    a.sin_port = htons(static_cast<u_short>(*port));
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(s, 8) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    int len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    *port = ntohs(a.sin_port);
    return s;
}

SOCKET listenOnLoopback(int* port) {
    *port = 0;
    return listenOn("127.0.0.1", port);
}

void sendAll(SOCKET s, const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const int n = send(s, bytes.data() + at, static_cast<int>(bytes.size() - at), 0);
        if (n <= 0) return;
        at += static_cast<std::size_t>(n);
    }
}

}  // namespace

std::string SeenRequest::header(const std::string& name) const {
    const std::string key = lower(name) + ":";
    for (const auto& h : headers)
        if (lower(h.substr(0, key.size())) == key) {
            std::string v = h.substr(key.size());
            return v.empty() || v[0] != ' ' ? v : v.substr(1);
        }
    return {};
}

int SeenRequest::count(const std::string& name) const {
    const std::string key = lower(name) + ":";
    int n = 0;
    for (const auto& h : headers) n += lower(h.substr(0, key.size())) == key;
    return n;
}

TestHttpServer::TestHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = listenOnLoopback(&port_);
    thread_ = CreateThread(nullptr, 0, &TestHttpServer::threadMain, this, 0, nullptr);
}

TestHttpServer::~TestHttpServer() {
    stop_ = true;
    WaitForSingleObject(thread_, 5000);
    CloseHandle(thread_);
    closesocket(listener_);
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<SeenRequest> TestHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

Reply TestHttpServer::ok(const std::string& body, const std::string& headers) {
    return {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" + headers +
            "\r\n" + body};
}

Reply TestHttpServer::status(const std::string& statusLine, const std::string& body) {
    return {statusLine + "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body};
}

int TestHttpServer::refusedPort() {
    int port = 0;
    closesocket(listenOnLoopback(&port));
    return port;
}

DWORD WINAPI TestHttpServer::threadMain(void* self) {
    static_cast<TestHttpServer*>(self)->serve();
    return 0;
}

void TestHttpServer::serve() {
    while (!stop_) {
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(listener_, &ready);
        timeval wait{0, 20000};
        if (select(0, &ready, nullptr, nullptr, &wait) <= 0) continue;
        SOCKET client = accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET) continue;
        answer(client);
        closesocket(client);
    }
}

void TestHttpServer::answer(std::uintptr_t socketHandle) {
    const auto client = static_cast<SOCKET>(socketHandle);
    std::string in;
    char buf[4096];
    std::size_t headEnd;
    while ((headEnd = in.find("\r\n\r\n")) == std::string::npos) {
        const int n = recv(client, buf, sizeof buf, 0);
        if (n <= 0) return;
        in.append(buf, static_cast<std::size_t>(n));
    }
    SeenRequest r;
    const std::string head = in.substr(0, headEnd);
    std::size_t lineStart = 0;
    bool first = true;
    while (lineStart <= head.size()) {
        std::size_t end = head.find("\r\n", lineStart);
        if (end == std::string::npos) end = head.size();
        const std::string line = head.substr(lineStart, end - lineStart);
        if (first) {
            const auto sp1 = line.find(' '), sp2 = line.rfind(' ');
            r.method = line.substr(0, sp1);
            r.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
            first = false;
        } else {
            r.headers.push_back(line);
        }
        lineStart = end + 2;
    }
    const std::size_t length = std::strtoul(r.header("Content-Length").c_str(), nullptr, 10);
    r.body = in.substr(headEnd + 4);
    while (r.body.size() < length) {
        const int n = recv(client, buf, sizeof buf, 0);
        if (n <= 0) break;
        r.body.append(buf, static_cast<std::size_t>(n));
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back(r);
    }
    const Reply reply = handler_(r);
    if (reply.silentClose) return;
    sendAll(client, reply.bytes);
    while (reply.hang && !stop_) Sleep(20);
    shutdown(client, SD_SEND);
}

SilentListener::SilentListener(const char* address, int port) {
    socket_ = listenOn(address, &port);
}

SilentListener::~SilentListener() {
    if (listening()) closesocket(static_cast<SOCKET>(socket_));
}

bool SilentListener::listening() const { return static_cast<SOCKET>(socket_) != INVALID_SOCKET; }

}  // namespace testing_support
