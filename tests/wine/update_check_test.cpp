// The update check from the main window's menu, against a loopback server.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <vector>

#include "http_server.h"
#include "net/http.h"
#include "net/update_check.h"
#include "net/update_status.h"
#include "support.h"
#include "ui/common/window.h"
#include "ui/main/main_window.h"

using namespace testing_support;
using ui::MainWindow;

namespace {

const char kNewVersion[] = "软件有新版本！ 请到 http://www.example.com/ 下载新版本使用。。。";
const char kNoNewVersion[] = "软件暂时没有新版本用于更新！";
const char kUnreachable[] = "无法连接到更新服务器，请稍后再试！";
const std::string kStatusFile = net::kStatusFilePath;

class UpdateCheckTest : public testing::Test {
protected:
    void SetUp() override {
        DeleteFileA(kStatusFile.c_str());
        DeleteFileA(fallbackFile_.c_str());
    }
    void TearDown() override {
        window_.reset();
        pump();
        MSG m;
        while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        DeleteFileA(kStatusFile.c_str());
        DeleteFileA(fallbackFile_.c_str());
    }

    // The main window (on a database that isn't there), its update check pointed at `address`.
    void open(const std::string& address) {
        MainWindow::Actions actions;
        actions.checkForUpdate = [this, address] {
            const net::UpdateWindow window{[this] { return window_->exists(); }, [this](const std::string& text) {
                                               SetWindowTextA(window_->control(MainWindow::kUpdateStatus), text.c_str());
                                           }};
            net::checkForUpdate(web_, window, {address, kStatusFile, fallbackFile_});
        };
        window_ = std::make_unique<MainWindow>(records::connectionText(tempPath("none\\Database1.mdb")), actions);
        ASSERT_TRUE(window_->create());
        pump();
        boxes_.clear();
    }
    void chooseUpdate() { SendMessageA(window_->hwnd(), WM_COMMAND, MainWindow::kMenuUpdate, 0); }
    void postToWindow(UINT msg, WPARAM wp) { PostMessageA(window_->hwnd(), msg, wp, 0); }
    std::string statusBox() { return text(window_->control(MainWindow::kUpdateStatus)); }

    void expectOneMessage(const char* expected) {
        ASSERT_TRUE(boxes_.showedOne(expected, "提 示：", MB_OK));
        boxes_.clear();
    }

    MessageBoxes boxes_;
    HTTP类 web_{[] { ui::pumpPending(); }};
    const std::string fallbackFile_ = tempPath("soft.ini");
    std::unique_ptr<MainWindow> window_;
};

}  // namespace

TEST_F(UpdateCheckTest, AnswerOfTheStatusFile) {
    Reply reply;
    TestHttpServer server([&](const SeenRequest&) { return reply; });
    open(server.url("/soft.ini"));
    const std::string errorPage = "<html><body>500 [set] duvaze=1</body></html>";
    const struct {
        Reply reply;
        std::string page;
        const char* message;
    } cases[] = {
        {TestHttpServer::ok("[set]\r\nduvaze=1\r\n"), "[set]\r\nduvaze=1\r\n", kNewVersion},
        {TestHttpServer::ok("[set]\r\nduvaze=01\r\n"), "[set]\r\nduvaze=01\r\n", kNoNewVersion},
        {TestHttpServer::ok("[set]\r\nduvaze=yes"), "[set]\r\nduvaze=yes", kNoNewVersion},
        {TestHttpServer::ok("[set]\r\nduvaze=\r\n"), "[set]\r\nduvaze=\r\n", kNoNewVersion},
        {TestHttpServer::ok("[other]\r\nduvaze=1\r\n"), "[other]\r\nduvaze=1\r\n", kNoNewVersion},
        {TestHttpServer::ok(""), "", kNoNewVersion},
        {TestHttpServer::status("HTTP/1.1 500 Internal Server Error", errorPage), errorPage, kNoNewVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        reply = c.reply;
        chooseUpdate();
        expectOneMessage(c.message);
        EXPECT_EQ(readFile(kStatusFile), c.page);
        EXPECT_EQ(statusBox(), c.page);
    }
    EXPECT_EQ(server.requests().size(), std::size(cases));
    EXPECT_EQ(server.requests()[0].target, "/soft.ini");
}

TEST_F(UpdateCheckTest, UnreachableServerIsToldAsSuch) {
    writeFile(kStatusFile, "[set]\r\nduvaze=1\r\n");
    open("http://127.0.0.1:" + std::to_string(TestHttpServer::refusedPort()) + "/soft.ini");
    chooseUpdate();
    expectOneMessage(kUnreachable);
    EXPECT_EQ(readFile(kStatusFile), "");
    TestHttpServer silent([](const SeenRequest&) { return Reply{"", true}; });
    open(silent.url("/soft.ini"));
    chooseUpdate();
    expectOneMessage(kUnreachable);
}

TEST_F(UpdateCheckTest, StatusFileNotWritable) {
    std::string page;
    TestHttpServer server([&](const SeenRequest&) { return TestHttpServer::ok(page); });
    open(server.url("/soft.ini"));
    // Each status file is either free or held open for reading only: the
    // check can't write it, but could read the old one.
    const struct {
        const char* page;
        bool fallbackHeld;
        const char* message;
    } cases[] = {
        {"[set]\r\nduvaze=1\r\n", false, kNewVersion},  // a standard user: the temporary folder answers
        {"[set]\r\nduvaze=0\r\n", false, kNoNewVersion},
        {"[set]\r\nduvaze=0\r\n", true, kNoNewVersion},  // neither written: no old file answers
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        page = c.page;
        const char* stale = "[set]\r\nduvaze=1\r\n";
        writeFile(kStatusFile, stale);
        writeFile(fallbackFile_, stale);
        std::vector<HANDLE> held;
        for (const std::string* file : {&kStatusFile, &fallbackFile_}) {
            if (file == &fallbackFile_ && !c.fallbackHeld) continue;
            held.push_back(CreateFileA(file->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_NE(held.back(), INVALID_HANDLE_VALUE);
        }
        chooseUpdate();
        for (HANDLE h : held) CloseHandle(h);
        expectOneMessage(c.message);
        EXPECT_EQ(readFile(kStatusFile), stale);
        EXPECT_EQ(readFile(fallbackFile_), c.fallbackHeld ? stale : c.page);
        EXPECT_EQ(statusBox(), c.page);
    }
}

TEST_F(UpdateCheckTest, ServerThatNeverAnswers) {
    HWND searchBox = nullptr;
    TestHttpServer server([&](const SeenRequest&) {
        PostMessageA(searchBox, WM_CHAR, 'Q', 0);  // the user types while the check waits
        return Reply{"", false, true};
    });
    open(server.url("/soft.ini"));
    searchBox = window_->control(MainWindow::kSearchBox);
    SetWindowTextA(searchBox, "");
    const DWORD start = GetTickCount();
    chooseUpdate();
    const DWORD waited = GetTickCount() - start;
    EXPECT_LT(waited, 20000u);
    expectOneMessage(kUnreachable);
    pump();
    EXPECT_EQ(text(searchBox), "Q");
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(UpdateCheckTest, ChosenAgainDuringTheFetch) {
    TestHttpServer server([](const SeenRequest&) { return TestHttpServer::ok("[set]\r\nduvaze=1\r\n"); });
    open(server.url("/soft.ini"));
    // Waits in the queue until the fetch lets the window work.
    postToWindow(WM_COMMAND, MainWindow::kMenuUpdate);
    chooseUpdate();
    expectOneMessage(kNewVersion);
    EXPECT_EQ(server.requests().size(), 1u);
    // The next check runs as usual.
    chooseUpdate();
    expectOneMessage(kNewVersion);
}

TEST_F(UpdateCheckTest, WindowClosedDuringTheFetch) {
    TestHttpServer server([](const SeenRequest&) { return TestHttpServer::ok("[set]\r\nduvaze=1\r\n"); });
    open(server.url("/soft.ini"));
    writeFile(kStatusFile, "before");
    postToWindow(WM_CLOSE, 0);
    chooseUpdate();
    EXPECT_FALSE(window_->exists());
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(readFile(kStatusFile), "before");
    EXPECT_LE(server.requests().size(), 1u) << "the fetch is given up with the window, sent or not";
}
