// The announcement window: the address from the settings file beside the
// program, the page from a loopback server.
#include <gtest/gtest.h>

#include <windows.h>
#include <richedit.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "http_server.h"
#include "net/announcement_window.h"
#include "net/http.h"
#include "ui/common/settings_file.h"
#include "support.h"
#include "ui/common/window.h"
#include "ui/main/main_window.h"

using namespace testing_support;
using net::AnnouncementWindow;

namespace {

// The settings file beside the test program, put back as it was afterwards.
class SettingsFile {
public:
    SettingsFile() : path_(ui::settingsFilePath()) {
        if (GetFileAttributesA(path_.c_str()) != INVALID_FILE_ATTRIBUTES) saved_ = readFile(path_);
    }
    ~SettingsFile() {
        if (saved_)
            write(*saved_);
        else
            remove();
    }
    void write(const std::string& bytes) { writeFile(path_, bytes); }
    void remove() { DeleteFileA(path_.c_str()); }

private:
    std::string path_;
    std::optional<std::string> saved_;
};

const char kNoAddress[] = "没有设置公告网页的地址。\n请在程序文件夹中的 zir_set.ini 里，[set] 一节的 gonggao= 后面填写公告网页的地址。";
const char kLoading[] = "正在读取公告，请稍候……（按 Esc 键或关闭窗口可以取消）";

std::string withoutReturns(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

// The box's text without carriage returns (the box keeps line ends its own way).
// Its length counts characters, not bytes: leave room for both.
std::string boxText(HWND box) {
    std::string s(static_cast<std::size_t>(GetWindowTextLengthA(box)) * 4 + 16, '\0');
    s.resize(static_cast<std::size_t>(GetWindowTextA(box, s.data(), static_cast<int>(s.size()))));
    return withoutReturns(s);
}

class AnnouncementTest : public testing::Test {
protected:
    void TearDown() override {
        window_.reset();
        main_.reset();
        pump();
        MSG m;
        while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    // Opens the window as the program does, and waits until its page is in.
    AnnouncementWindow& openAndWait() {
        window_ = std::make_unique<AnnouncementWindow>(web_, address_, ui::settingsFilePath());
        EXPECT_TRUE(window_->create(nullptr));
        ShowWindow(window_->hwnd(), SW_SHOW);
        EXPECT_TRUE(pumpUntil([&] { return window_->filled(); }));
        return *window_;
    }

    SettingsFile settings_;
    MessageBoxes boxes_;
    HTTP类 web_{[] { ui::pumpPending(); }};
    std::string address_ = "left over";
    std::unique_ptr<AnnouncementWindow> window_;
    std::unique_ptr<ui::MainWindow> main_;
};

}  // namespace

TEST_F(AnnouncementTest, WindowAndControls) {
    settings_.remove();
    AnnouncementWindow& w = openAndWait();
    EXPECT_EQ(text(w.hwnd()), "");
    EXPECT_EQ(place(w.hwnd(), nullptr), place(50, 50, 486, 352));
    const struct {
        int id;
        const char* text;
        int x, y, width, height;
    } places[] = {
        {AnnouncementWindow::kHeading, "劳动保障监察大队实时公告信息", 16, 7, 448, 41},
        {AnnouncementWindow::kText, kNoAddress, 0, 62, 480, 266},
    };
    for (const auto& p : places) {
        HWND c = w.control(p.id);
        EXPECT_EQ(p.id == AnnouncementWindow::kText ? boxText(c) : text(c), p.text);
        EXPECT_EQ(place(c, w.hwnd()), place(p.x, p.y, p.width, p.height)) << p.text;
    }
    const LONG style = GetWindowLongA(w.control(AnnouncementWindow::kText), GWL_STYLE);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_TRUE(style & ES_MULTILINE);
}

TEST_F(AnnouncementTest, PageOfTheAddressInTheSettingsFile) {
    std::string page;
    TestHttpServer server([&](const SeenRequest&) { return TestHttpServer::ok(page); });
    const std::string address = server.url("/gonggao.htm");
    const struct {
        std::string settings;  // empty: no file at all
        std::string page;
        std::string shown;
        std::string address;
    } cases[] = {
        {"[set]\r\ngonggao=" + address + "\r\n", std::string("公告：明日检查\0隐藏", 19), "公告：明日检查", address},
        // Shown as it came, never read as RTF.
        {"[set]\r\ngonggao=" + address + "\r\n", "{\\rtf1 粗体}", "{\\rtf1 粗体}", address},
        // No address: the box says so.
        {"", "unused", kNoAddress, ""},
        {"[set]\r\nother=" + address + "\r\n", "unused", kNoAddress, ""},
        {"[gonggao]\r\ngonggao=" + address + "\r\n", "unused", kNoAddress, ""},
    };
    std::size_t fetched = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        if (c.settings.empty())
            settings_.remove();
        else
            settings_.write(c.settings);
        page = c.page;
        AnnouncementWindow& w = openAndWait();
        EXPECT_EQ(boxText(w.control(AnnouncementWindow::kText)), c.shown);
        EXPECT_EQ(address_, c.address);
        if (!c.address.empty()) ++fetched;
        window_.reset();
    }
    EXPECT_EQ(server.requests().size(), fetched);
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(AnnouncementTest, PageInUtf8IsShownInGbk) {
    Reply reply;
    TestHttpServer server([&](const SeenRequest&) { return reply; });
    settings_.write("[set]\r\ngonggao=" + server.url("/") + "\r\n");
    const std::string utf8 = u8"公告：明日检查 ①";  // GBK has each of these characters
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        const char* what;
        Reply reply;
        std::string shown;
    } cases[] = {
        {"charset header", TestHttpServer::ok(utf8, "Content-Type: text/html; charset=UTF-8\r\n"), "公告：明日检查 ①"},
        {"byte-order mark", TestHttpServer::ok(bom + utf8), "公告：明日检查 ①"},
        {"GBK page", TestHttpServer::ok("公告：明日检查 ①", "Content-Type: text/html; charset=gbk\r\n"),
         "公告：明日检查 ①"},
        {"GBK page, nothing declared", TestHttpServer::ok("公告：明日检查"), "公告：明日检查"},
        // Said to be UTF-8 and is not: shown as it came.
        {"GBK page called UTF-8", TestHttpServer::ok("公告", "Content-Type: text/plain; charset=utf-8\r\n"), "公告"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reply = c.reply;
        AnnouncementWindow& w = openAndWait();
        EXPECT_EQ(boxText(w.control(AnnouncementWindow::kText)), c.shown);
        window_.reset();
    }
}

// An announcement that cannot be shown says why.
TEST_F(AnnouncementTest, WhyThereIsNoAnnouncement) {
    Reply reply;
    TestHttpServer server([&](const SeenRequest&) { return reply; });
    const std::string refused = "http://127.0.0.1:" + std::to_string(TestHttpServer::refusedPort()) + "/";
    const struct {
        std::string address;
        Reply reply;
        std::string shown;
    } cases[] = {
        {server.url("/"), TestHttpServer::status("HTTP/1.1 404 Not Found", "<html>Not Found</html>"),
         "公告服务器回答错误 404，没有取得公告。\n地址：" + server.url("/")},
        {server.url("/"), TestHttpServer::status("HTTP/1.1 500 Internal Server Error", ""),
         "公告服务器回答错误 500，没有取得公告。\n地址：" + server.url("/")},
        {server.url("/"), TestHttpServer::ok(""), "公告网页是空的，目前没有公告。"},
        {server.url("/"), Reply{"", true}, "公告服务器没有应答，没有取得公告。请检查网络后再打开公告。\n地址：" + server.url("/")},
        {refused, Reply{"unused"}, "公告服务器没有应答，没有取得公告。请检查网络后再打开公告。\n地址：" + refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        settings_.write("[set]\r\ngonggao=" + c.address + "\r\n");
        reply = c.reply;
        AnnouncementWindow& w = openAndWait();
        EXPECT_EQ(boxText(w.control(AnnouncementWindow::kText)), c.shown);
        window_.reset();
    }
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(AnnouncementTest, LongPageWithLines) {
    std::string page;
    for (int i = 0; i < 300; ++i) page += "第" + std::to_string(i) + "条公告内容。\r\n";
    TestHttpServer server([&](const SeenRequest&) { return TestHttpServer::ok(page); });
    settings_.write("[set]\r\ngonggao=" + server.url("/") + "\r\n");
    AnnouncementWindow& w = openAndWait();
    EXPECT_TRUE(boxText(w.control(AnnouncementWindow::kText)) == withoutReturns(page));
    EXPECT_TRUE(GetWindowLongA(w.control(AnnouncementWindow::kText), GWL_STYLE) & WS_VSCROLL);
}

namespace {
AnnouncementWindow* seenOpen = nullptr;
std::string seenText;
// Closes the announcement window once its page is in, as the user would.
void CALLBACK closeWhenFilled(HWND, UINT, UINT_PTR, DWORD) {
    AnnouncementWindow* w = AnnouncementWindow::open();
    if (!w || !w->filled()) return;
    seenOpen = w;
    seenText = boxText(w->control(AnnouncementWindow::kText));
    DestroyWindow(w->hwnd());
}
}  // namespace

TEST_F(AnnouncementTest, PressedAgainOrClosedWhileLoading) {
    HWND mainWindow = nullptr;
    bool closeWindow = false;
    TestHttpServer server([&](const SeenRequest&) {
        // The user acts while the page is on its way.
        if (closeWindow)
            PostMessageA(AnnouncementWindow::open()->hwnd(), WM_CLOSE, 0, 0);
        else
            PostMessageA(mainWindow, WM_COMMAND, ui::MainWindow::kAnnouncement, 0);
        return TestHttpServer::ok("公告");
    });
    settings_.write("[set]\r\ngonggao=" + server.url("/") + "\r\n");
    ui::MainWindow::Actions actions;
    actions.openAnnouncementWindow = [&](HWND owner) { net::runAnnouncementWindow(web_, address_, owner); };
    main_ = std::make_unique<ui::MainWindow>(records::connectionText(tempPath("none\\Database1.mdb")), actions);
    ASSERT_TRUE(main_->create());
    mainWindow = main_->hwnd();
    boxes_.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, closeWhenFilled);

    click(main_->control(ui::MainWindow::kAnnouncement));
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(seenText, "公告");
    EXPECT_EQ(AnnouncementWindow::open(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(mainWindow));

    closeWindow = true;
    seenOpen = nullptr;
    click(main_->control(ui::MainWindow::kAnnouncement));
    KillTimer(nullptr, timer);
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(seenOpen, nullptr) << "closed before its page was in";
    EXPECT_EQ(AnnouncementWindow::open(), nullptr);
    EXPECT_TRUE(boxes_.shown().empty());
}

// A server that never answers: the window says it waits, is moved and
// repaints meanwhile, and closing it (or Esc) ends the wait at once.
TEST_F(AnnouncementTest, ServerThatNeverAnswersIsClosedAtOnce) {
    TestHttpServer server([&](const SeenRequest&) { return Reply{"", false, true}; });
    settings_.write("[set]\r\ngonggao=" + server.url("/") + "\r\n");
    ui::MainWindow::Actions actions;
    actions.openAnnouncementWindow = [&](HWND owner) { net::runAnnouncementWindow(web_, address_, owner); };
    main_ = std::make_unique<ui::MainWindow>(records::connectionText(tempPath("none\\Database1.mdb")), actions);
    ASSERT_TRUE(main_->create());
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "closed");
        boxes_.clear();
        std::string waiting;
        bool painted = false, moved = false;
        Ticker user(300, [&](int tick) {
            AnnouncementWindow* w = AnnouncementWindow::open();
            if (!w) return false;
            HWND h = w->hwnd();
            if (tick == 0) {
                waiting = boxText(w->control(AnnouncementWindow::kText));
                SetWindowPos(h, nullptr, 90, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                InvalidateRect(h, nullptr, TRUE);
                return true;
            }
            painted = !GetUpdateRect(h, nullptr, FALSE);
            RECT r{};
            GetWindowRect(h, &r);
            moved = r.left == 90 && r.top == 80;
            if (escape) {
                PostMessageA(w->control(AnnouncementWindow::kText), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
                PostMessageA(w->control(AnnouncementWindow::kText), WM_KEYUP, VK_ESCAPE, 0xC0010001);
            } else {
                PostMessageA(h, WM_CLOSE, 0, 0);
            }
            return false;
        });
        const DWORD start = GetTickCount();
        click(main_->control(ui::MainWindow::kAnnouncement));
        EXPECT_LT(GetTickCount() - start, 3000u) << "the wait ends with the window";
        EXPECT_EQ(waiting, kLoading);
        EXPECT_TRUE(painted) << "the window repaints while it waits";
        EXPECT_TRUE(moved);
        EXPECT_EQ(AnnouncementWindow::open(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(main_->hwnd()));
        EXPECT_TRUE(boxes_.shown().empty());
    }
}
