// The transfer window against the tests' FTP server on 127.0.0.1:21
// (tests/wine/ftp_server.py, started by scripts/test.sh), whose homes the
// test reads and writes through Wine's Z: drive.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <vector>

#include "app/program.h"
#include "http_server.h"
#include "transfer_window_fixture.h"

using namespace testing_support;
using net::TransferWindow;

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
    fill("vo", "abc.mdb");  // typed with its extension: not twice
    Browse::chosen = source_;
    upload();
    EXPECT_EQ(result(), kUploaded);
    EXPECT_TRUE(onServer("withroot\\wwwroot\\abc.mdb") == kDatabaseBytes);
    EXPECT_FALSE(exists(kFtpRoot + "\\withroot\\wwwroot\\abc.mdb.mdb"));
    download();
    EXPECT_EQ(result(), kDownloaded);
    EXPECT_EQ(filesIn(mdb_), std::vector<std::string>{"abc.mdb"});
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

// A server that never answers: while the window waits it is moved and
// repaints, says that it waits, and the user cancels it (its button, or
// Esc), or closes it; each takes effect at once. Nothing is left behind.
TEST_F(TransferWindowTest, ServerThatNeverAnswersIsCancelledOrClosedAtOnce) {
    SilentListener silent("127.0.0.3", 21);
    ASSERT_TRUE(silent.listening());
    fill("vo", "silent", "secret", 3);
    enum class How { Button, EscapeKey, Close };
    for (How how : {How::Button, How::EscapeKey, How::Close}) {
        SCOPED_TRACE(static_cast<int>(how));
        HWND w = window_->hwnd();
        RECT before{}, after{};
        GetWindowRect(w, &before);
        std::string waiting, pressedText;
        bool otherEnabled = true, painted = false;
        Ticker user(300, [&](int tick) {
            if (tick == 0) {
                waiting = result();
                pressedText = text(control(TransferWindow::kDownload));
                otherEnabled = IsWindowEnabled(control(TransferWindow::kUpload)) != FALSE;
                SetWindowPos(w, nullptr, before.left + 40, before.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                InvalidateRect(w, nullptr, TRUE);
                return true;
            }
            painted = !GetUpdateRect(w, nullptr, FALSE);
            GetWindowRect(w, &after);
            if (how == How::Button) PostMessageA(control(TransferWindow::kDownload), BM_CLICK, 0, 0);
            if (how == How::EscapeKey) {
                PostMessageA(control(TransferWindow::kFileName), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
                PostMessageA(control(TransferWindow::kFileName), WM_KEYUP, VK_ESCAPE, 0xC0010001);
            }
            if (how == How::Close) PostMessageA(w, WM_CLOSE, 0, 0);
            return false;
        });
        const DWORD start = GetTickCount();
        download();
        EXPECT_LT(GetTickCount() - start, 3000u) << "the wait ends when the user says so";
        EXPECT_EQ(waiting.find("正在连接FTP服务器"), 0u) << waiting;
        EXPECT_EQ(pressedText, "取消");
        EXPECT_FALSE(otherEnabled);
        EXPECT_TRUE(painted) << "the window repaints while it waits";
        EXPECT_EQ(after.left, before.left + 40);
        if (how == How::Close) {
            pump();
            EXPECT_FALSE(window_->exists());
        } else {
            EXPECT_EQ(result(), "已取消。");
            EXPECT_EQ(text(control(TransferWindow::kDownload)), "下载数据库");
            EXPECT_TRUE(IsWindowEnabled(control(TransferWindow::kUpload)));
            SetWindowPos(w, nullptr, before.left, before.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
    }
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
    // Made before the fixture's goes, which would otherwise be the program's last window.
    auto own = std::make_unique<TransferWindow>(program.ftp());
    ASSERT_TRUE(own->create(nullptr));
    window_ = std::move(own);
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
