// The web accessor. It holds no data of its own: every request opens, uses
// and closes its own WinINet handles, so any two objects behave alike.
#pragma once

#include <string>

// Options of send request; each text may stay empty.
struct HttpRequestOptions {
    std::string method;  // empty or "GET", or "POST"; anything else fails
    std::string proxy;
    std::string headers;  // extra header lines, each ending in "\r\n"
    std::string body;
    std::string* responseHeaders = nullptr;  // receives the raw headers
};

class HTTP类 {
public:
    using Request = HttpRequestOptions;

    virtual ~HTTP类() = default;

    // The page's body as text (up to its first zero byte); empty on failure.
    // `answered` tells whether the server sent a response at all.
    std::string fetchPageText(const std::string& address, bool* answered = nullptr) const;

    // The response body exactly as received, or 255 zero bytes on failure.
    std::string sendRequest(const std::string& address, const Request& request = {}) const;

    std::string hostOfAddress(const std::string& address, bool withoutPort = false) const;
    int portOfAddress(const std::string& address) const;
    std::string pathOfAddress(const std::string& address) const;
};
