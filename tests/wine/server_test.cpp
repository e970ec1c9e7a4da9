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
// opened, and a program that goes on without one (the file beside it stays unused).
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
    PostMessageA(warning, WM_COMMAND, IDOK, 0);
    HWND main = run.child.findWindow("VoMainWindow", nullptr);
    ASSERT_TRUE(main);
    HWND sidebar = GetDlgItem(main, MainWindow::kSidebar);
    PostMessageA(GetDlgItem(sidebar, MainWindow::kShowAll), BM_CLICK, 0, 0);
    EXPECT_TRUE(pumpUntil([&] { return text(GetDlgItem(main, MainWindow::kCount)) == "数据库总量：0条数据"; }));
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.exitCode(), 0u);
}

// The server stops in the middle of a session: every command fails its own
// way and writes nothing; once the server is back, the same commands work.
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
        press(MainWindow::kDelete);  // nothing is said; the listing after it fails
    }
    EXPECT_EQ(window_->list().rowCount(), 0);
    EXPECT_EQ(count(), "数据库总量：0条数据");
    {
        MessageBoxes boxes;
        search("单位");
        EXPECT_TRUE(boxes.showedOne("对不起！查询 [单位] 时数据库出了错，查询没有完成，请稍后再试。", "错 误:", MB_ICONERROR))
            << "a failed search is not taken for one that found nothing";
    }
    click(editForm()->control(RecordForm::kAction));
    EXPECT_EQ(count(), "修改信息：失 败。");
    click(addForm()->control(RecordForm::kAction));
    EXPECT_EQ(count(), "添加信息：失 败。");
    ASSERT_TRUE(editForm() && editForm()->exists() && addForm() && addForm()->exists());
    EXPECT_EQ(editForm()->readField(3), "改过的名称");

    ASSERT_TRUE(serverCommand("start"));
    press(MainWindow::kShowAll);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2})) << "the delete wrote nothing";
    EXPECT_EQ(count(), "数据库总量：2条数据");
    click(editForm()->control(RecordForm::kAction));
    EXPECT_FALSE(editForm()->exists());
    EXPECT_EQ(stored(1)->at(2), "改过的名称");
    click(addForm()->control(RecordForm::kAction));
    EXPECT_FALSE(addForm()->exists());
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
    press(MainWindow::kShowAll);
    EXPECT_TRUE(count() == "数据库总量：0条数据" || count() == "数据库总量：2条数据") << count();
    press(MainWindow::kShowAll);
    EXPECT_EQ(count(), "数据库总量：2条数据");

    records::Connection other;  // holds the table while the listing waits for it
    ASSERT_TRUE(other.openWith(connection_));
    ASSERT_TRUE(other.setAutoCommit(false));
    ASSERT_EQ(other.execute(std::string("lock table ") + records::kServerTable + " in access exclusive mode"), 1);
    press(MainWindow::kShowAll);
    EXPECT_EQ(count(), "数据库总量：0条数据");
    EXPECT_EQ(window_->list().rowCount(), 0);
    ASSERT_TRUE(other.rollback());
    press(MainWindow::kShowAll);
    EXPECT_EQ(count(), "数据库总量：2条数据");
}
