// The program's FTP connection state: one root handle, opened at the first
// connection and kept for the whole run, and at most one open connection,
// which each new connection replaces. Closed at program end, the
// connection first.
//
// No operation waits for the server without end: each runs on a worker
// thread and is given up once the server has kept silent for the limit
// (net::kNetworkWait). A connection given up is closed, which ends the
// call where the platform allows and makes it fail later where it does
// not; a connect given up keeps its root handle to itself until it
// returns, and the next connect opens a new one.
//
// Each operation may be given `meanwhile`, which runs on the caller's
// thread while the operation waits (a window's messages, say): false gives
// the operation up at once, as if the server had kept silent.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "net/transfer_inputs.h"
#include "net/wininet_win.h"

namespace net {

class FtpSession {
public:
    FtpSession() = default;
    ~FtpSession() { close(); }
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    using Meanwhile = std::function<bool()>;

    // Closes the connection held, then connects and logs in (active mode).
    ConnectOutcome connect(const std::string& server, const std::string& account, const std::string& password,
                           const Meanwhile& meanwhile = {});
    // Changes into `directory`; the outcome is the caller's to ignore.
    bool changeDirectory(const std::string& directory, const Meanwhile& meanwhile = {});
    // Binary transfers. `keep` is held until the platform is done with the
    // local file, also after a transfer given up (a temporary copy, say).
    bool put(const std::string& localPath, const std::string& remoteName, const Meanwhile& meanwhile = {},
             std::shared_ptr<const void> keep = {});
    // Fetches into a temporary file beside `localPath` and puts it in place
    // only when the transfer is complete: a broken download leaves the old
    // file as it was and no temporary file behind.
    bool get(const std::string& remoteName, const std::string& localPath, const Meanwhile& meanwhile = {});

    bool hasRoot() const { return static_cast<bool>(root_); }
    bool connected() const { return static_cast<bool>(connection_); }
    void close();

private:
    wininet::Handle root_;
    wininet::Handle connection_;
};

}  // namespace net
