// The whole life of the program, run as a child process and driven from here.
#include <gtest/gtest.h>

#include "access/login_window.h"
#include "records/connection.h"
#include "records/sql_text.h"
#include "settings_fixture.h"
#include "support.h"
#include "tests/empty_database.h"
#include "ui/common/shell.h"
#include "ui/main/main_window.h"

using namespace testing_support;

TEST(Lifecycle, ExitButtonEndsWithZeroAfterCleanUp) {
    ChildProgram run("program");
    HWND login = run.child.findWindow(kLoginClass, kLoginTitle);
    ASSERT_TRUE(login);
    RECT rc;
    GetWindowRect(login, &rc);
    EXPECT_EQ(rc.right - rc.left, 522);
    EXPECT_EQ(rc.bottom - rc.top, 278);
    HWND exit = GetDlgItem(login, access_control::LoginWindow::kExit);
    ASSERT_TRUE(exit);
    EXPECT_EQ(text(exit), "退出");
    PostMessageA(exit, BM_CLICK, 0, 0);
    EXPECT_EQ(run.exitCode(), 0u);
    EXPECT_EQ(readFile(run.marker), "cleanup\n");
}

TEST(Lifecycle, CloseBoxEndsWithZeroAfterCleanUp) {
    ChildProgram run("program");
    HWND login = run.child.findWindow(kLoginClass, kLoginTitle);
    ASSERT_TRUE(login);
    PostMessageA(login, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(run.exitCode(), 0u);
    EXPECT_EQ(readFile(run.marker), "cleanup\n");
}

TEST(Lifecycle, HiddenWindowKeepsTheProgramRunning) {
    ChildProgram run("hidden-window");
    HWND login = run.child.findWindow(kLoginClass, kLoginTitle);
    HWND hidden = run.child.findWindow("VoTestHidden", "hidden", false);
    ASSERT_TRUE(login && hidden);
    EXPECT_FALSE(IsWindowVisible(hidden));
    PostMessageA(login, WM_CLOSE, 0, 0);
    DWORD code = 0;
    EXPECT_FALSE(run.child.wait(700, &code)) << "ended although a hidden window was left";
    EXPECT_FALSE(IsWindow(login));
    PostMessageA(hidden, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.exitCode(), 0u);
    EXPECT_EQ(readFile(run.marker), "cleanup\n");
}

TEST(Lifecycle, FatalErrorEndsWithMinusOneWithoutCleanUp) {
    ChildProgram run("fatal");
    EXPECT_EQ(run.exitCode(), static_cast<DWORD>(-1));
    EXPECT_EQ(readFile(run.marker), "message\n");
}

namespace {

// The database beside the program, with `units` empty units.
std::string makeRunDatabase(int units) {
    const std::string db = ui::shell::runDirectory() + "\\Database1.mdb";
    EXPECT_TRUE(vo_test_files::writeEmptyDatabase(db));
    records::Connection c;
    EXPECT_TRUE(c.open(db));
    EXPECT_EQ(c.execute(records::tableDefinition()), 1);
    for (int i = 0; i < units; ++i) EXPECT_EQ(c.execute(records::insertStatement(records::UnitTexts{})), 1);
    return db;
}

}  // namespace

// A whole session: the initial account opens the main window on the database
// beside the program, which runs the password, transfer and announcement
// windows modally.
TEST(Lifecycle, LoginOpensTheMainWindowWhichRunsItsModalWindows) {
    SavedVadKey noPasswordSet;
    const std::string db = makeRunDatabase(3);
    ChildProgram run("program");
    HWND main = logIn(run);
    ASSERT_TRUE(main);
    EXPECT_EQ(text(GetDlgItem(main, ui::MainWindow::kCount)), "数据库总量：3条数据");

    PostMessageA(GetDlgItem(main, ui::MainWindow::kPassword), BM_CLICK, 0, 0);
    HWND password = run.child.findWindow("VoPasswordWindow", "请输入2次正确密码：");
    ASSERT_TRUE(password);
    EXPECT_FALSE(IsWindowEnabled(main)) << "the password window is modal";
    PostMessageA(password, WM_CLOSE, 0, 0);
    EXPECT_TRUE(pumpUntil([&] { return IsWindowEnabled(main) != FALSE; }));

    // The transfer and announcement windows, both without a title.
    const struct {
        int button;
        const char* className;
    } modal[] = {{ui::MainWindow::kTransfer, "VoTransferWindow"}, {ui::MainWindow::kAnnouncement, "VoAnnouncementWindow"}};
    for (const auto& m : modal) {
        PostMessageA(GetDlgItem(main, m.button), BM_CLICK, 0, 0);
        HWND window = run.child.findWindow(m.className, "");
        ASSERT_TRUE(window) << m.className;
        EXPECT_FALSE(IsWindowEnabled(main)) << m.className;
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(pumpUntil([&] { return IsWindowEnabled(main) != FALSE; })) << m.className;
    }

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.exitCode(), 0u);
    EXPECT_EQ(readFile(run.marker), "cleanup\n");
    DeleteFileA(db.c_str());
}

// A double click on the login button while the database is missing: the
// second click waits in the queue while the first one's warning is shown.
// One warning, then the main window, and the program goes on.
TEST(Lifecycle, LoginClickedTwiceWithTheDatabaseMissing) {
    SavedVadKey noPasswordSet;
    DeleteFileA((ui::shell::runDirectory() + "\\Database1.mdb").c_str());
    ChildProgram run("program");
    HWND login = run.child.findWindow(kLoginClass, kLoginTitle);
    ASSERT_TRUE(login);
    typeInitialAccount(login);
    HWND button = GetDlgItem(login, access_control::LoginWindow::kLogin);
    PostMessageA(button, BM_CLICK, 0, 0);
    PostMessageA(button, BM_CLICK, 0, 0);
    HWND warning = run.child.findWindow("#32770", "警告");
    ASSERT_TRUE(warning);
    pump(300);  // time for a second warning, were there one
    PostMessageA(warning, WM_COMMAND, IDOK, 0);
    HWND main = run.child.findWindow("VoMainWindow", nullptr);
    ASSERT_TRUE(main);
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(login); }));
    pump(500);
    EXPECT_EQ(FindWindowA("#32770", "警告"), nullptr) << "one warning only";
    EXPECT_TRUE(IsWindow(main));
    EXPECT_TRUE(run.child.running());
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.exitCode(), 0u);
    EXPECT_EQ(readFile(run.marker), "cleanup\n");
}

// The add form is a window of its own: the program goes on while it is open,
// also after the main window has closed, and ends with it.
TEST(Lifecycle, AnOpenRecordFormOutlivesTheMainWindow) {
    SavedVadKey noPasswordSet;
    const std::string db = makeRunDatabase(1);
    ChildProgram run("program");
    HWND main = logIn(run);
    ASSERT_TRUE(main);
    HWND sidebar = GetDlgItem(main, ui::MainWindow::kSidebar);
    PostMessageA(GetDlgItem(sidebar, ui::MainWindow::kAdd), BM_CLICK, 0, 0);
    HWND form = run.child.findWindow("VoRecordForm", "录入 - 用人单位信息");
    ASSERT_TRUE(form);
    EXPECT_TRUE(IsWindowEnabled(main)) << "the form is not modal";
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(main); }));
    DWORD code = 0;
    EXPECT_FALSE(run.child.wait(700, &code)) << "ended although the add form was open";
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.exitCode(), 0u);
    EXPECT_EQ(readFile(run.marker), "cleanup\n");
    DeleteFileA(db.c_str());
}
