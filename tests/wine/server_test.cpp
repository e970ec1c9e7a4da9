// The program on a database of the PostgreSQL server: chosen by its
// settings; what each command does while the server is stopped, drops the
// connection or cancels a statement, and that it works again afterwards.
#include <gtest/gtest.h>

#include <cstdlib>

#include "access/login_window.h"
#include "process_run.h"
#include "record_form_fixture.h"
#include "records/server_schema.h"
#include "settings_fixture.h"

using namespace testing_support;
using forms::RecordForm;
using ui::MainWindow;

namespace {

// A connection text no server answers.
const char kUnreachable[] = "Driver={PostgreSQL ANSI};Server=127.0.0.1;Port=1;Database=vo;Uid=vo;";

class ServerTest : public RecordFormTest {
public:
    void SetUp() override {
        RecordFormTest::SetUp();
        if (!useServer()) GTEST_SKIP() << "no PostgreSQL server (VO_PG_SERVER)";
    }
    // Runs the test command's scripts/pg-server.sh (a Linux program, which
    // Wine starts as such) on its server, and waits for it to end.
    static bool serverCommand(const char* command) {
        const char* dir = std::getenv("VO_PG_DIR");
        if (!dir) return false;
        return runUnix(std::string("/bin/sh " VO_SOURCE_DIR "/scripts/pg-server.sh ") + command + " " + dir, 60000);
    }
    std::string count() { return text(control(MainWindow::kCount)); }
    // Whether a box told of a server that stopped, after the text it starts with.
    static bool toldTheServerIsGone(const ShownMessage& box, const std::string& starts) {
        return box.text.rfind(starts + "\r\n", 0) == 0 &&
               (box.text.find("连接不上数据库服务器", starts.size()) != std::string::npos ||
                box.text.find("与数据库服务器的连接断开了", starts.size()) != std::string::npos);
    }
    void search(const char* keyword) {
        SetWindowTextA(control(MainWindow::kSearchBox), keyword);
        press(MainWindow::kSearch);
    }
};

}  // namespace

// The login opens the database the settings name instead of the file.
TEST_F(ServerTest, TheSettingsChooseTheServer) {
    SavedVadKey noPasswordSet;
    makeUnits(3);
    ChildProgram run("program", programBesideDatabase());
    HWND main = logIn(run);
    ASSERT_TRUE(main);
    EXPECT_EQ(text(GetDlgItem(main, MainWindow::kCount)), "数据库总量：3条数据");
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.exitCode(), 0u);
}

// A server that cannot be reached: the warning of a database that cannot be
// opened, saying why, and a program that goes on without one (the file
// beside it stays unused) and says so when asked to list.
TEST_F(MainWindowTest, AnUnreachableServerIsWarnedOfAndTheProgramGoesOn) {
    SavedVadKey noPasswordSet;
    makeUnits(2);
    ChildProgram run("program", programBesideDatabase(kUnreachable));
    HWND login = run.child.findWindow(kLoginClass, kLoginTitle);
    ASSERT_TRUE(login);
    typeInitialAccount(login);
    PostMessageA(GetDlgItem(login, access_control::LoginWindow::kLogin), BM_CLICK, 0, 0);
    HWND warning = run.child.findWindow("#32770", "警告", true, 30000);
    ASSERT_TRUE(warning);
    const std::string said = text(GetDlgItem(warning, 0xFFFF));  // the box's text
    EXPECT_EQ(said, "打开数据库失败！\r\n连接不上数据库服务器（服务器可能没有运行，或者网络不通）。");
    PostMessageA(warning, WM_COMMAND, IDOK, 0);
    HWND main = run.child.findWindow("VoMainWindow", nullptr);
    ASSERT_TRUE(main);
    HWND sidebar = GetDlgItem(main, MainWindow::kSidebar);
    PostMessageA(GetDlgItem(sidebar, MainWindow::kShowAll), BM_CLICK, 0, 0);
    HWND failed = run.child.findWindow("#32770", "数据库出错了");
    ASSERT_TRUE(failed);
    PostMessageA(failed, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(pumpUntil([&] { return text(GetDlgItem(main, MainWindow::kCount)) == "读取数据库失败！"; }));
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.exitCode(), 0u);
}

// The server stops in the middle of a session: every command fails, says
// so and why, and writes nothing; once the server is back, the same
// commands work, and a save that goes through takes the failure text back.
TEST_F(ServerTest, WhileTheServerIsStoppedEachCommandFailsAndAfterwardsWorks) {
    makeUnits(2);
    openWithForms();
    select(0);
    press(MainWindow::kEdit);
    editForm()->writeField(3, "改过的名称");
    press(MainWindow::kAdd);
    fillForm(*addForm(), taggedUnit("新"));
    ASSERT_TRUE(serverCommand("stop"));

    {
        MessageBoxes boxes({IDYES});
        select(1);
        press(MainWindow::kDelete);  // the delete says nothing; the listing after it fails and says so
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_TRUE(toldTheServerIsGone(boxes.shown()[1], "没能从数据库读出单位信息，列表现在是空的（这不表示数据库里没有单位信息）。"))
            << boxes.shown()[1].text;
    }
    EXPECT_EQ(window_->list().rowCount(), 0);
    EXPECT_EQ(count(), "读取数据库失败！");
    {
        MessageBoxes boxes;
        search("单位");
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_TRUE(toldTheServerIsGone(boxes.shown()[0], "对不起！查询 [单位] 时数据库出了错，查询没有完成，请稍后再试。"))
            << "a failed search is not taken for one that found nothing: " << boxes.shown()[0].text;
    }
    {
        MessageBoxes boxes;
        click(editForm()->control(RecordForm::kAction));
        EXPECT_EQ(count(), "修改信息：失 败。");
        click(addForm()->control(RecordForm::kAction));
        EXPECT_EQ(count(), "添加信息：失 败。");
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_TRUE(toldTheServerIsGone(boxes.shown()[0], "修改信息：失 败。")) << boxes.shown()[0].text;
        EXPECT_TRUE(toldTheServerIsGone(boxes.shown()[1], "添加信息：失 败。")) << boxes.shown()[1].text;
        EXPECT_EQ(boxes.shown()[1].caption, "保存不了");
    }
    ASSERT_TRUE(editForm() && editForm()->exists() && addForm() && addForm()->exists());
    EXPECT_EQ(editForm()->readField(3), "改过的名称");

    ASSERT_TRUE(serverCommand("start"));
    {
        MessageBoxes boxes;
        click(addForm()->control(RecordForm::kAction));
        EXPECT_TRUE(boxes.shown().empty());
    }
    EXPECT_FALSE(addForm()->exists());
    EXPECT_EQ(count(), "读取数据库失败！") << "the add's failure text goes; the listing's stays until the next listing";
    press(MainWindow::kShowAll);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3})) << "the delete wrote nothing";
    EXPECT_EQ(count(), "数据库总量：3条数据");
    click(editForm()->control(RecordForm::kAction));
    EXPECT_FALSE(editForm()->exists());
    EXPECT_EQ(stored(1)->at(2), "改过的名称");
    EXPECT_EQ(stored(3), taggedUnit("新"));
}

// The server drops the connection: at most the next command fails, the one
// after connects again. A statement the server cancels (its lock time-out)
// fails that command only.
TEST_F(ServerTest, ADroppedConnectionOrACancelledStatementFailsOneCommand) {
    makeUnits(2);
    ASSERT_TRUE(vo_test_server::ServerDatabase::maintenance("alter database " + server_->name() +
                                                            " set lock_timeout to 500"));
    open();
    EXPECT_EQ(count(), "数据库总量：2条数据");
    ASSERT_TRUE(vo_test_server::ServerDatabase::maintenance(
        "select pg_terminate_backend(pid) from pg_stat_activity where datname = '" + server_->name() + "'"));
    MessageBoxes boxes;
    press(MainWindow::kShowAll);
    EXPECT_TRUE(count() == "读取数据库失败！" || count() == "数据库总量：2条数据") << count();
    press(MainWindow::kShowAll);
    EXPECT_EQ(count(), "数据库总量：2条数据");
    boxes.clear();

    records::Connection other;  // holds the table while the listing waits for it
    ASSERT_TRUE(other.openWith(connection_));
    ASSERT_TRUE(other.setAutoCommit(false));
    ASSERT_EQ(other.execute(std::string("lock table ") + records::kServerTable + " in access exclusive mode"), 1);
    press(MainWindow::kShowAll);
    EXPECT_EQ(count(), "读取数据库失败！");
    EXPECT_EQ(window_->list().rowCount(), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("\r\n数据库在规定的时间内没有答复"), std::string::npos) << boxes.shown()[0].text;
    ASSERT_TRUE(other.rollback());
    press(MainWindow::kShowAll);
    EXPECT_EQ(count(), "数据库总量：2条数据");
}
