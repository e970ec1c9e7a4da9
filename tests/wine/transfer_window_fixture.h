// The transfer window against the tests' FTP server on 127.0.0.1:21
// (tests/wine/ftp_server.py, started by scripts/test.sh), whose homes the
// test reads and writes through Wine's Z: drive; the browse dialog answered
// by the test.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "net/ftp_session.h"
#include "net/transfer_window.h"
#include "support.h"
#include "ui/common/shell.h"

namespace testing_support {

using net::TransferWindow;

inline const std::string kFtpRoot = VO_FTP_ROOT;
inline constexpr char kIncomplete[] = "FTP服务器配置没有添写！";
inline constexpr char kIncompleteCaption[] = "请完善FTP服务器配置才可以上传下载：";
inline constexpr char kNoDatabase[] = "请选择本软件目录中的 数据库文件.mdb 上传！";
inline constexpr char kBadFileName[] = "文件名不能含有 \\ / : * ? \" < > | 或 ..，不能以 . 结尾，也不能是 CON、NUL、COM1 之类的设备名！";
inline constexpr char kLoginFailed[] = "服务器帐号密码不对..";
inline constexpr char kUnreachable[] = "无法连接到服务器，请检查IP地址和网络！";
inline constexpr char kUploaded[] = "数据库文件.mdb上传FTP服务器成功.";
inline constexpr char kUploadFailed[] = "数据库文件上传失败.";
inline constexpr char kDownloaded[] = "数据库.mdb文件下载到 vo软件的MDB目录成功.";
inline constexpr char kDownloadFailed[] = "数据库文件下载失败.";

// Bytes that a text-mode transfer would change.
inline const std::string kDatabaseBytes = std::string("Standard Jet DB\0\r\n\n\r\xFF\x1A", 22) + std::string(70000, '\x7F') + "end";

inline bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

inline std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(h, &found));
    FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
}

// The browse dialog as the user answers it.
struct Browse {
    static inline int shown = 0;
    static inline std::string title;
    static inline UINT flags = 0;
    static inline bool rootedAtDesktop = false;
    static inline bool cancel = false;
    static inline bool hasPath = true;
    static inline std::string chosen;

    static PIDLIST_ABSOLUTE WINAPI browse(LPBROWSEINFOA info) {
        ++shown;
        title = info->lpszTitle ? info->lpszTitle : "(none)";
        flags = info->ulFlags;
        rootedAtDesktop = info->pidlRoot == nullptr;
        if (cancel) return nullptr;
        return static_cast<PIDLIST_ABSOLUTE>(CoTaskMemAlloc(sizeof(USHORT)));  // an empty item list
    }
    static BOOL WINAPI pathOf(PCIDLIST_ABSOLUTE, LPSTR path) {
        if (!hasPath) return FALSE;
        lstrcpyA(path, chosen.c_str());
        return TRUE;
    }
    static void reset() {
        shown = 0;
        title.clear();
        flags = 0;
        cancel = false;
        hasPath = true;
        chosen.clear();
    }
};

class TransferWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(exists(kFtpRoot + "\\.ready")) << "no FTP server for the tests (scripts/test.sh starts it)";
        Browse::reset();
        oldBrowse_ = ui::shell::setBrowseFunction(&Browse::browse);
        oldPathOf_ = ui::shell::setPathOfItemFunction(&Browse::pathOf);
        mdb_ = ui::shell::runDirectory() + "\\MDB";
        CreateDirectoryA(mdb_.c_str(), nullptr);
        source_ = tempPath("upload.mdb");
        writeFile(source_, kDatabaseBytes);
        window_ = std::make_unique<TransferWindow>(ftp_);
        ASSERT_TRUE(window_->create(nullptr));
        ShowWindow(window_->hwnd(), SW_SHOW);
        pump();
    }
    void TearDown() override {
        window_.reset();
        pump();
        ftp_.close();
        ui::shell::setBrowseFunction(oldBrowse_);
        ui::shell::setPathOfItemFunction(oldPathOf_);
        for (const auto& name : filesIn(mdb_)) DeleteFileA((mdb_ + "\\" + name).c_str());
        RemoveDirectoryA(mdb_.c_str());
        DeleteFileA(source_.c_str());
        MSG m;
        while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    HWND control(int id) { return window_->control(id); }
    void setText(int id, const std::string& s) { SetWindowTextA(control(id), s.c_str()); }
    void setAddress(BYTE a, BYTE b, BYTE c, BYTE d) {
        SendMessageA(control(TransferWindow::kAddress), IPM_SETADDRESS, 0, MAKEIPADDRESS(a, b, c, d));
    }
    // The four number fields of the address box, left to right.
    std::vector<HWND> addressFields() {
        std::vector<std::pair<LONG, HWND>> fields;
        for (HWND f = GetWindow(control(TransferWindow::kAddress), GW_CHILD); f; f = GetWindow(f, GW_HWNDNEXT)) {
            RECT r;
            GetWindowRect(f, &r);
            fields.push_back({r.left, f});
        }
        std::sort(fields.begin(), fields.end());
        std::vector<HWND> out;
        for (const auto& f : fields) out.push_back(f.second);
        return out;
    }
    void fill(const std::string& account, const std::string& fileName, const std::string& password = "secret",
              BYTE lastAddressField = 1) {
        setAddress(127, 0, 0, lastAddressField);
        setText(TransferWindow::kAccount, account);
        setText(TransferWindow::kPassword, password);
        setText(TransferWindow::kFileName, fileName);
    }
    std::string result() { return text(control(TransferWindow::kResult)); }
    void upload() { click(control(TransferWindow::kUpload)); }
    void download() { click(control(TransferWindow::kDownload)); }
    std::string onServer(const std::string& path) { return readFile(kFtpRoot + "\\" + path); }

    MessageBoxes boxes_;
    net::FtpSession ftp_;
    std::unique_ptr<TransferWindow> window_;
    std::string mdb_, source_;
    ui::shell::BrowseFunction oldBrowse_{};
    ui::shell::PathOfItemFunction oldPathOf_{};
};

}  // namespace testing_support
