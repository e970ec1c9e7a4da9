#include "net/ftp_session.h"

#include <memory>

#include "base/file_replacement.h"
#include "net/request_text.h"
#include "net/watchdog.h"

namespace net {

namespace {

constexpr DWORD kFtpPort = 21;
// The platform tells nothing of an upload's progress; it may take as long
// as the file needs on a slow line, then the usual limit.
constexpr unsigned long long kSlowestUploadBytesPerSecond = 32 * 1024;

// The platform's own limits, where it honours them for FTP; the watchdog
// keeps to the limit where it does not.
void limitWaits(HINTERNET root) {
    wininet::limitWaits(root, {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_CONTROL_SEND_TIMEOUT,
                               INTERNET_OPTION_CONTROL_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_SEND_TIMEOUT,
                               INTERNET_OPTION_DATA_RECEIVE_TIMEOUT});
}

unsigned long long fileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// How a caller's `meanwhile` is watched: often enough for a window to
// repaint and follow the mouse.
Watch watchWith(const FtpSession::Meanwhile& meanwhile) {
    Watch watch;
    if (meanwhile) {
        watch.meanwhile = meanwhile;
        watch.poll = std::chrono::milliseconds(20);
    }
    return watch;
}

// A call on a connection, given up after `watch`: the connection is then
// closed, the documented way to end a blocking WinINet call.
template <class Call>
bool runOnConnection(wininet::Handle& connection, Call call, const Watch& watch) {
    const HINTERNET handle = connection.get();
    if (!handle) return false;
    auto ok = std::make_shared<BOOL>(FALSE);
    if (runWatched([handle, ok, call] { *ok = call(handle); }, {}, watch)) return *ok != FALSE;
    connection.reset();
    return false;
}

}  // namespace

ConnectOutcome FtpSession::connect(const std::string& server, const std::string& account, const std::string& password,
                                   const Meanwhile& meanwhile) {
    connection_.reset();
    if (!root_) {
        root_.reset(VO_WININET(InternetOpenA, kAgent, DWORD{INTERNET_OPEN_TYPE_DIRECT}, nullptr, nullptr, DWORD{0}));
        if (root_) limitWaits(root_.get());
    }
    if (!root_) return ConnectOutcome::Unreachable;

    struct Attempt {
        HINTERNET root;
        std::string server, account, password;
        HINTERNET connection = nullptr;
        DWORD error = 0;
    };
    auto a = std::make_shared<Attempt>(Attempt{root_.get(), server, account, password});
    const bool inTime = runWatched(
        [a] {
            // Flags 0: active mode.
            a->connection = VO_WININET(InternetConnectA, a->root, a->server.c_str(),
                                       static_cast<INTERNET_PORT>(kFtpPort), a->account.c_str(),
                                       a->password.c_str(), DWORD{INTERNET_SERVICE_FTP}, DWORD{0}, DWORD_PTR{0});
            if (!a->connection) a->error = GetLastError();
        },
        // Given up: the attempt owns its root, which must outlive the call.
        [a] {
            wininet::closeHandle(a->connection);
            wininet::closeHandle(a->root);
        },
        watchWith(meanwhile));
    if (!inTime) {
        root_.release();
        return ConnectOutcome::Unreachable;
    }
    connection_.reset(a->connection);
    return connected() ? ConnectOutcome::Connected : connectFailureOf(a->error);
}

bool FtpSession::changeDirectory(const std::string& directory, const Meanwhile& meanwhile) {
    return runOnConnection(
        connection_,
        [directory](HINTERNET c) { return VO_WININET(FtpSetCurrentDirectoryA, c, directory.c_str()); },
        watchWith(meanwhile));
}

bool FtpSession::put(const std::string& localPath, const std::string& remoteName, const Meanwhile& meanwhile,
                     std::shared_ptr<const void> keep) {
    Watch watch = watchWith(meanwhile);
    watch.limit += std::chrono::seconds(fileSize(localPath) / kSlowestUploadBytesPerSecond);
    return runOnConnection(
        connection_,
        [localPath, remoteName, keep](HINTERNET c) {
            return VO_WININET(FtpPutFileA, c, localPath.c_str(), remoteName.c_str(), DWORD{FTP_TRANSFER_TYPE_BINARY},
                              DWORD_PTR{0});
        },
        watch);
}

bool FtpSession::get(const std::string& remoteName, const std::string& localPath, const Meanwhile& meanwhile) {
    // Shared with the call, which may outlive this one: the last owner removes the temporary file.
    auto download = std::make_shared<base::FileReplacement>(localPath);
    if (!download->ready()) return false;  // no such folder
    Watch watch = watchWith(meanwhile);
    watch.progress = [download] { return fileSize(download->temporaryPath()); };  // each block received
    const bool ok = runOnConnection(
        connection_,
        [remoteName, download](HINTERNET c) {
            const DWORD flags = FTP_TRANSFER_TYPE_BINARY | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE;
            return VO_WININET(FtpGetFileA, c, remoteName.c_str(), download->temporaryPath().c_str(), FALSE,
                              DWORD{FILE_ATTRIBUTE_NORMAL}, flags, DWORD_PTR{0});
        },
        watch);
    return ok && download->commit();
}

void FtpSession::close() {
    connection_.reset();
    root_.reset();
}

}  // namespace net
