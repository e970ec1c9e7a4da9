// vo-bench-net: the time the program's own network code takes, measured
// inside the process (Wine's start-up not counted), best of RUNS:
//   vo-bench-net http URL [RUNS]                          fetch page text
//   vo-bench-net ftp SERVER ACCOUNT PASSWORD NAME [RUNS]  a download into .\MDB\NAME.mdb
//   vo-bench-net http-floor URL [RUNS]                    where the time goes, one line each:
//       the same requests without processing window events; then with 64 KB reads
//   vo-bench-net ftp-floor SERVER ACCOUNT PASSWORD NAME [RUNS]
//       the same file read with 64 KB reads and written in 64 KB pieces
// Prints "<seconds> <bytes>" per line.
#include <windows.h>
#include <wininet.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "net/ftp_session.h"
#include "net/http.h"
#include "net/transfer_inputs.h"
#include "ui/common/shell.h"

namespace {

template <class F>
double bestOf(int runs, F once) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        once();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

std::size_t fileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &info)) return 0;
    return info.nFileSizeLow;
}

// GET of `url` read in `block`-byte pieces, optionally peeking at the
// window queue before each, as fetch page text does.
std::size_t rawGet(const std::string& url, DWORD block, bool peek) {
    HINTERNET root = InternetOpenA("bench", INTERNET_OPEN_TYPE_DIRECT, "", "", 0);
    URL_COMPONENTSA parts{};
    char host[256] = {}, path[1024] = {};
    parts.dwStructSize = sizeof parts;
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof host;
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = sizeof path;
    InternetCrackUrlA(url.c_str(), 0, 0, &parts);
    HINTERNET connection = InternetConnectA(root, host, parts.nPort, "", "", INTERNET_SERVICE_HTTP, 0, 0);
    HINTERNET request = HttpOpenRequestA(connection, nullptr, path, "HTTP/1.1", nullptr, nullptr, INTERNET_FLAG_RELOAD, 0);
    HttpSendRequestA(request, "", 0, nullptr, 0);
    std::string body, buffer(block, '\0');
    for (;;) {
        MSG m;
        if (peek) PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
        DWORD got = 0;
        InternetReadFile(request, buffer.data(), block, &got);
        if (!got) break;
        body.append(buffer.data(), got);
    }
    InternetCloseHandle(request);
    InternetCloseHandle(connection);
    InternetCloseHandle(root);
    return body.size();
}

std::size_t rawFtpGet(const char* server, const char* account, const char* password, const std::string& remote,
                      const std::string& target) {
    HINTERNET root = InternetOpenA("bench", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    HINTERNET connection = InternetConnectA(root, server, 21, account, password, INTERNET_SERVICE_FTP, 0, 0);
    FtpSetCurrentDirectoryA(connection, "wwwroot/");
    HINTERNET file = FtpOpenFileA(connection, remote.c_str(), GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 0);
    HANDLE out = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    std::string buffer(65536, '\0');
    std::size_t total = 0;
    for (;;) {
        DWORD got = 0, written = 0;
        InternetReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got);
        if (!got) break;
        WriteFile(out, buffer.data(), got, &written, nullptr);
        total += got;
    }
    CloseHandle(out);
    InternetCloseHandle(file);
    InternetCloseHandle(connection);
    InternetCloseHandle(root);
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "http" && argc >= 3) {
        HTTP类 web;
        std::size_t bytes = 0;
        const double s = bestOf(argc > 3 ? std::atoi(argv[3]) : 3, [&] { bytes = web.fetchPage(argv[2]).text.size(); });
        std::printf("%.4f %zu\n", s, bytes);
        return bytes ? 0 : 1;
    }
    if (mode == "ftp" && argc >= 6) {
        net::FtpSession ftp;
        const std::string target = net::downloadTarget(ui::shell::runDirectory(), argv[5]);
        bool ok = true;
        const double s = bestOf(argc > 6 ? std::atoi(argv[6]) : 3, [&] {
            // A fresh connection, the directory change and the transfer, as the download button does.
            ok = ok && ftp.connect(argv[2], argv[3], argv[4]) == net::ConnectOutcome::Connected;
            ftp.changeDirectory("wwwroot/");
            ok = ok && ftp.get(net::remoteFileName(argv[5]), target);
        });
        std::printf("%.4f %zu\n", s, fileSize(target));
        return ok ? 0 : 1;
    }
    if (mode == "http-floor" && argc >= 3) {
        const int runs = argc > 3 ? std::atoi(argv[3]) : 3;
        std::size_t bytes = 0;
        std::printf("%.4f %zu\n", bestOf(runs, [&] { bytes = rawGet(argv[2], 512, false); }), bytes);
        std::printf("%.4f %zu\n", bestOf(runs, [&] { bytes = rawGet(argv[2], 512, true); }), bytes);
        std::printf("%.4f %zu\n", bestOf(runs, [&] { bytes = rawGet(argv[2], 65536, false); }), bytes);
        return 0;
    }
    if (mode == "ftp-floor" && argc >= 6) {
        const std::string target = net::downloadTarget(ui::shell::runDirectory(), argv[5]);
        std::size_t bytes = 0;
        const double s = bestOf(argc > 6 ? std::atoi(argv[6]) : 3, [&] {
            bytes = rawFtpGet(argv[2], argv[3], argv[4], net::remoteFileName(argv[5]), target);
        });
        std::printf("%.4f %zu\n", s, bytes);
        return 0;
    }
    std::fprintf(stderr, "usage: vo-bench-net http URL [RUNS] | ftp SERVER ACCOUNT PASSWORD NAME [RUNS]\n");
    return 2;
}
