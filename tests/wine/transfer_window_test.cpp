// The transfer window against the tests' FTP server on 127.0.0.1:21
// (tests/wine/ftp_server.py, started by scripts/test.sh), whose homes the
// test reads and writes through Wine's Z: drive.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/program.h"
#include "http_server.h"
#include "net/ftp_session.h"
#include "net/transfer_window.h"
#include "support.h"
#include "ui/common/shell.h"

using namespace testing_support;
using net::TransferWindow;

namespace {

const std::string kFtpRoot = VO_FTP_ROOT;
const char kIncomplete[] = "FTP服务器配置没有添写！";
const char kIncompleteCaption[] = "请完善FTP服务器配置才可以上传下载：";
const char kNoDatabase[] = "请选择本软件目录中的 数据库文件.mdb 上传！";
const char kBadFileName[] = "文件名不能含有 \\ / : * ? \" < > | 或 ..，不能以 . 结尾，也不能是 CON、NUL、COM1 之类的设备名！";
const char kLoginFailed[] = "服务器帐号密码不对..";
const char kUnreachable[] = "无法连接到服务器，请检查IP地址和网络！";
const char kUploaded[] = "数据库文件.mdb上传FTP服务器成功.";
const char kUploadFailed[] = "数据库文件上传失败.";
const char kDownloaded[] = "数据库.mdb文件下载到 vo软件的MDB目录成功.";
const char kDownloadFailed[] = "数据库文件下载失败.";

// Bytes that a text-mode transfer would change.
const std::string kDatabaseBytes = std::string("Standard Jet DB\0\r\n\n\r\xFF\x1A", 22) + std::string(70000, '\x7F') + "end";

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<std::string> filesIn(const std::string& folder) {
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

}  // namespace

TEST_F(TransferWindowTest, WindowAndControls) {
    HWND w = window_->hwnd();
    EXPECT_EQ(text(w), "");
    RECT outer;
    GetWindowRect(w, &outer);
    EXPECT_EQ(outer.right - outer.left, 523);
    EXPECT_EQ(outer.bottom - outer.top, 252);
    using T = TransferWindow;
    const struct {
        int id;
        const char* text;
        int x, y, width, height;
        int container;
    } places[] = {
        {T::kBanner, "vo信息数据库网络模块", 27, 7, 464, 41, 0},
        {T::kServerGroup, "FTP服务器配置", 89, 66, 341, 85, 0},
        {T::kAddressCaption, "FTP_IP：", 17, 20, 46, 24, T::kServerGroup},
        {T::kAddress, "0.0.0.0", 66, 22, 104, 20, T::kServerGroup},
        {T::kFileNameCaption, "文件名：", 184, 19, 42, 24, T::kServerGroup},
        {T::kFileName, "", 231, 21, 101, 20, T::kServerGroup},
        {T::kAccountCaption, "FTP帐号：", 10, 54, 56, 24, T::kServerGroup},
        {T::kAccount, "", 65, 56, 100, 20, T::kServerGroup},
        {T::kPasswordCaption, "FTP密码：", 178, 54, 56, 24, T::kServerGroup},
        {T::kPassword, "", 231, 56, 102, 20, T::kServerGroup},
        {T::kUpload, "上传数据库", 147, 161, 112, 40, 0},
        {T::kDownload, "下载数据库", 259, 161, 112, 40, 0},
        {T::kPath, "", 656, 104, 80, 20, 0},
        {T::kResult, "", -2, 207, 520, 20, 0},
    };
    for (const auto& p : places) {
        HWND c = control(p.id);
        HWND parent = p.container ? control(p.container) : w;
        EXPECT_EQ(GetParent(c), parent) << p.text;
        if (p.id != T::kAddress) {
            EXPECT_EQ(text(c), p.text);
        }
        EXPECT_EQ(place(c, parent), place(p.x, p.y, p.width, p.height)) << p.text;
    }
    EXPECT_EQ(addressFields().size(), 4u);
    EXPECT_FALSE(GetWindowLongA(control(T::kPassword), GWL_STYLE) & ES_PASSWORD);
    DWORD address = 0;
    EXPECT_EQ(SendMessageA(control(T::kAddress), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)), 0);
}

TEST_F(TransferWindowTest, IncompleteInputsContactNobody) {
    const struct {
        bool address;
        const char *account, *password, *fileName;
    } cases[] = {
        {false, "vo", "secret", "x"},
        {true, "", "secret", "x"},
        {true, "vo", "", "x"},
        {true, "vo", "secret", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.account) + "|" + c.password + "|" + c.fileName);
        SendMessageA(control(TransferWindow::kAddress), IPM_CLEARADDRESS, 0, 0);
        if (c.address) setAddress(127, 0, 0, 1);
        setText(TransferWindow::kAccount, c.account);
        setText(TransferWindow::kPassword, c.password);
        setText(TransferWindow::kFileName, c.fileName);
        setText(TransferWindow::kResult, "earlier");
        for (int button : {TransferWindow::kUpload, TransferWindow::kDownload}) {
            click(control(button));
            ASSERT_TRUE(boxes_.showedOne(kIncomplete, kIncompleteCaption, MB_OK));
            boxes_.clear();
            EXPECT_EQ(result(), "earlier");
        }
    }
    EXPECT_EQ(Browse::shown, 0);
    EXPECT_FALSE(ftp_.hasRoot());
}

TEST_F(TransferWindowTest, UploadThenDownloadByteForByte) {
    fill("vo", "rt");
    Browse::chosen = source_;
    upload();
    EXPECT_EQ(result(), kUploaded);
    EXPECT_EQ(Browse::shown, 1);
    EXPECT_EQ(Browse::title, " ");
    EXPECT_EQ(Browse::flags, static_cast<UINT>(BIF_EDITBOX | BIF_BROWSEINCLUDEFILES));
    EXPECT_TRUE(Browse::rootedAtDesktop);
    EXPECT_EQ(text(control(TransferWindow::kPath)), source_);
    EXPECT_TRUE(onServer("withroot\\wwwroot\\rt.mdb") == kDatabaseBytes);
    EXPECT_TRUE(ftp_.connected()) << "the connection stays open after the operation";

    writeFile(mdb_ + "\\rt.mdb", "an older copy");
    download();
    EXPECT_EQ(result(), kDownloaded);
    EXPECT_TRUE(readFile(mdb_ + "\\rt.mdb") == kDatabaseBytes);
    EXPECT_EQ(filesIn(mdb_), std::vector<std::string>{"rt.mdb"});
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(TransferWindowTest, RemoteNameIsTheFileNameAndMdb) {
    fill("vo", "abc.mdb");
    Browse::chosen = source_;
    upload();
    EXPECT_EQ(result(), kUploaded);
    EXPECT_TRUE(exists(kFtpRoot + "\\withroot\\wwwroot\\abc.mdb.mdb"));
    // Blanks count as typed and are sent as they are.
    fill("vo", " ");
    upload();
    EXPECT_EQ(result(), kUploaded);
    EXPECT_TRUE(exists(kFtpRoot + "\\withroot\\wwwroot\\ .mdb"));
}

TEST_F(TransferWindowTest, UploadPathMustHoldMdb) {
    fill("vo", "p");
    const std::string textFile = tempPath("mdbnotes\\notes.txt");
    CreateDirectoryA(tempPath("mdbnotes").c_str(), nullptr);
    writeFile(textFile, "just text");
    const struct {
        bool cancel, hasPath;
        std::string chosen;
        bool accepted;
    } cases[] = {
        {true, true, source_, false},
        {false, false, source_, false},
        {false, true, tempPath("UPLOAD.MDB"), false},
        {false, true, textFile, true},  // "mdb" in a folder name is enough
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        Browse::cancel = c.cancel;
        Browse::hasPath = c.hasPath;
        Browse::chosen = c.chosen;
        setText(TransferWindow::kResult, "");
        upload();
        if (c.accepted) {
            EXPECT_TRUE(boxes_.shown().empty());
            EXPECT_EQ(result(), kUploaded);
            EXPECT_EQ(onServer("withroot\\wwwroot\\p.mdb"), "just text");
            continue;
        }
        ASSERT_TRUE(boxes_.showedOne(kNoDatabase, "提示：", MB_OK));
        boxes_.clear();
        EXPECT_EQ(text(control(TransferWindow::kPath)), c.cancel || !c.hasPath ? "" : c.chosen);
        EXPECT_EQ(result(), "");
        EXPECT_FALSE(ftp_.hasRoot()) << "nothing contacted";
    }
    DeleteFileA(textFile.c_str());
    RemoveDirectoryA(tempPath("mdbnotes").c_str());
}

TEST_F(TransferWindowTest, WrongPasswordThenRight) {
    fill("vo", "rt", "wrong");
    Browse::chosen = source_;
    upload();
    EXPECT_EQ(result(), kLoginFailed);
    download();
    EXPECT_EQ(result(), kLoginFailed);
    EXPECT_EQ(text(control(TransferWindow::kPassword)), "wrong");
    EXPECT_EQ(text(control(TransferWindow::kAccount)), "vo");
    EXPECT_FALSE(ftp_.connected());
    setText(TransferWindow::kPassword, "secret");
    upload();
    EXPECT_EQ(result(), kUploaded);
}

TEST_F(TransferWindowTest, FileNameThatLeadsElsewhereIsRefused) {
    // The program's own database beside it, as the download of "..\Database1" would reach it.
    const std::string own = ui::shell::runDirectory() + "\\Database1.mdb";
    const bool hadOwn = exists(own);
    const std::string ownBytes = hadOwn ? readFile(own) : "the program's own database";
    if (!hadOwn) writeFile(own, ownBytes);
    writeFile(kFtpRoot + "\\withroot\\wwwroot\\abc.mdb", "from the server");
    Browse::chosen = source_;
    for (const char* name : {"..\\Database1", "a/b", "C:x"}) {
        SCOPED_TRACE(name);
        fill("vo", name);
        for (int button : {TransferWindow::kDownload, TransferWindow::kUpload}) {
            setText(TransferWindow::kResult, "earlier");
            click(control(button));
            ASSERT_TRUE(boxes_.showedOne(kBadFileName, "请修改文件名：", MB_OK));
            boxes_.clear();
            EXPECT_EQ(result(), "earlier");
        }
    }
    EXPECT_EQ(Browse::shown, 0);
    EXPECT_FALSE(ftp_.hasRoot()) << "nothing contacted";
    fill("vo", "abc");
    download();
    EXPECT_EQ(result(), kDownloaded);
    EXPECT_EQ(readFile(mdb_ + "\\abc.mdb"), "from the server");
    EXPECT_EQ(filesIn(mdb_), std::vector<std::string>{"abc.mdb"});
    EXPECT_TRUE(readFile(own) == ownBytes);
    if (!hadOwn) DeleteFileA(own.c_str());
}

TEST_F(TransferWindowTest, WhatWentWrongWithTheServer) {
    const struct {
        BYTE lastAddressField;  // 127.0.0.2 has no server
        const char *account, *password, *result;
    } cases[] = {
        {2, "vo", "secret", kUnreachable},
        {1, "vo", "wrong", kLoginFailed},
        {1, "nobody", "secret", kLoginFailed},
        {1, "vo", "secret", kDownloaded},
    };
    writeFile(kFtpRoot + "\\withroot\\wwwroot\\told.mdb", "x");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.account) + "/" + c.password);
        fill(c.account, "told", c.password, c.lastAddressField);
        download();
        EXPECT_EQ(result(), c.result);
    }
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(TransferWindowTest, ServerThatNeverAnswers) {
    SilentListener silent("127.0.0.3", 21);
    ASSERT_TRUE(silent.listening());
    fill("vo", "silent", "secret", 3);
    PostMessageA(window_->hwnd(), WM_CLOSE, 0, 0);  // the user closes the window while it waits
    const DWORD start = GetTickCount();
    download();
    EXPECT_LT(GetTickCount() - start, 20000u);
    EXPECT_EQ(result(), kUnreachable);
    pump();
    EXPECT_FALSE(window_->exists()) << "the close takes effect";
    EXPECT_TRUE(filesIn(mdb_).empty());
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(TransferWindowTest, ServerFallsSilentDuringTheTransfer) {
    writeFile(mdb_ + "\\stall.mdb", "the good old copy");
    fill("mute", "stall");
    const DWORD start = GetTickCount();
    download();
    EXPECT_LT(GetTickCount() - start, 20000u);
    EXPECT_EQ(result(), kDownloadFailed);
    EXPECT_EQ(readFile(mdb_ + "\\stall.mdb"), "the good old copy");
    // The given-up download clears its temporary file once the platform lets go of it.
    EXPECT_TRUE(pumpUntil([&] { return filesIn(mdb_) == std::vector<std::string>{"stall.mdb"}; }, 10000));
    // The next operation connects afresh.
    fill("vo", "after");
    Browse::chosen = source_;
    upload();
    EXPECT_EQ(result(), kUploaded);
}

TEST_F(TransferWindowTest, PartlyFilledAddressSendsZeros) {
    fill("vo", "zeros");
    const auto fields = addressFields();
    ASSERT_EQ(fields.size(), 4u);
    SetWindowTextA(fields[1], "");  // 127..0.1 is 127.0.0.1
    SetWindowTextA(fields[2], "");
    writeFile(kFtpRoot + "\\withroot\\wwwroot\\zeros.mdb", "from the server");
    download();
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(result(), kDownloaded);
    EXPECT_EQ(readFile(mdb_ + "\\zeros.mdb"), "from the server");
}

TEST_F(TransferWindowTest, FailedDownloadsKeepTheOldFile) {
    writeFile(mdb_ + "\\broken.mdb", "the good old copy");
    writeFile(mdb_ + "\\missing.mdb", "another good copy");
    // The server breaks off half way through.
    fill("drop", "broken");
    download();
    EXPECT_EQ(result(), kDownloadFailed);
    EXPECT_EQ(readFile(mdb_ + "\\broken.mdb"), "the good old copy");
    // No such file on the server.
    fill("vo", "missing");
    download();
    EXPECT_EQ(result(), kDownloadFailed);
    EXPECT_EQ(readFile(mdb_ + "\\missing.mdb"), "another good copy");
    // Nothing left behind.
    EXPECT_EQ(filesIn(mdb_), (std::vector<std::string>{"broken.mdb", "missing.mdb"}));
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(TransferWindowTest, NoMdbFolderBesideTheProgram) {
    RemoveDirectoryA(mdb_.c_str());
    ASSERT_FALSE(exists(mdb_));
    writeFile(kFtpRoot + "\\withroot\\wwwroot\\there.mdb", "x");
    fill("vo", "there");
    download();
    EXPECT_EQ(result(), kDownloadFailed);
    EXPECT_FALSE(exists(mdb_)) << "the folder is never made";
}

TEST_F(TransferWindowTest, ServerWithoutWwwroot) {
    fill("bare", "home");
    Browse::chosen = source_;
    upload();
    EXPECT_EQ(result(), kUploaded);
    EXPECT_TRUE(onServer("bare\\home.mdb") == kDatabaseBytes);
    download();
    EXPECT_EQ(result(), kDownloaded);
    EXPECT_TRUE(readFile(mdb_ + "\\home.mdb") == kDatabaseBytes);
}

TEST_F(TransferWindowTest, ConnectionOutlivesTheWindowUntilProgramEnd) {
    app::Program program;
    window_ = std::make_unique<TransferWindow>(program.ftp());
    ASSERT_TRUE(window_->create(nullptr));
    fill("vo", "rt");
    Browse::chosen = source_;
    upload();
    ASSERT_EQ(result(), kUploaded);
    window_.reset();
    EXPECT_TRUE(program.ftp().connected());
    program.cleanup();
    EXPECT_FALSE(program.ftp().connected());
    EXPECT_FALSE(program.ftp().hasRoot());
}
