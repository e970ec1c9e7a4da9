#include "net/ftp_session.h"

#include "net/request_text.h"
#include "base/file_replacement.h"

namespace net {

namespace {

constexpr DWORD kFtpPort = 21;

}  // namespace

bool FtpSession::connect(const std::string& server, const std::string& account, const std::string& password) {
    connection_.reset();
    if (!root_)
        root_.reset(VO_WININET(InternetOpenA, kAgent, DWORD{INTERNET_OPEN_TYPE_DIRECT}, nullptr, nullptr, DWORD{0}));
    if (!root_) return false;
    // Flags 0: active mode.
    connection_.reset(VO_WININET(InternetConnectA, root_.get(), server.c_str(), static_cast<INTERNET_PORT>(kFtpPort),
                                 account.c_str(), password.c_str(), DWORD{INTERNET_SERVICE_FTP}, DWORD{0},
                                 DWORD_PTR{0}));
    return connected();
}

bool FtpSession::changeDirectory(const std::string& directory) {
    return VO_WININET(FtpSetCurrentDirectoryA, connection_.get(), directory.c_str()) != FALSE;
}

bool FtpSession::put(const std::string& localPath, const std::string& remoteName) {
    return VO_WININET(FtpPutFileA, connection_.get(), localPath.c_str(), remoteName.c_str(),
                      DWORD{FTP_TRANSFER_TYPE_BINARY}, DWORD_PTR{0}) != FALSE;
}

bool FtpSession::get(const std::string& remoteName, const std::string& localPath) {
    base::FileReplacement download(localPath);
    if (!download.ready()) return false;  // no such folder
    const DWORD flags = FTP_TRANSFER_TYPE_BINARY | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE;
    if (!VO_WININET(FtpGetFileA, connection_.get(), remoteName.c_str(), download.temporaryPath().c_str(), FALSE,
                    DWORD{FILE_ATTRIBUTE_NORMAL}, flags, DWORD_PTR{0}))
        return false;
    return download.commit();
}

void FtpSession::close() {
    connection_.reset();
    root_.reset();
}

}  // namespace net
