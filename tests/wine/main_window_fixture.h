// A main window on a real database of the test's own (through Wine's ODBC
// and the stand-in driver), with the shell calls recorded instead of made.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "records/sql_text.h"
#include "records/unit.h"
#include "support.h"
#include "tests/server_database.h"
#include "tests/unit_database.h"
#include "ui/common/shell.h"
#include "ui/main/main_window.h"

namespace testing_support {

using vo_test_files::taggedUnit;

// What the window asked the shell to do, instead of doing it.
struct ShellCalls {
    static inline std::vector<DWORD> notify;
    static inline std::string executed;
    static BOOL WINAPI notifyIcon(DWORD message, PNOTIFYICONDATAA);
    static HINSTANCE WINAPI execute(HWND, LPCSTR verb, LPCSTR file, LPCSTR params, LPCSTR, INT show);
};

class MainWindowTest : public testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // The unit table with `units` rows, plus whatever `extra` statements add.
    void makeDatabase(const std::vector<records::UnitTexts>& units, const std::vector<std::string>& extra = {});
    void makeUnits(int n);
    // Opens the window with `actions` (the edit form's is counted and its
    // unit kept in edited_ when left empty).
    void open(ui::MainWindow::Actions actions = {});
    // The window's database becomes one of its own on the PostgreSQL server
    // instead of the file; false when the test command started no server.
    bool useServer();
    // A copy of the program in the folder of the database file, its run
    // directory, whose settings name the server's database when the test
    // uses one (or `connect` when given); removed again at the end.
    std::string programBesideDatabase(const std::string& connect = "");

    HWND control(int id) { return window_->control(id); }
    void press(int id) { click(control(id)); }
    void select(int row);
    std::string cell(int row, int column);
    int rowsShown();
    std::vector<int> numbers();  // the item values of the rows, in order

    std::string dir_, path_;
    std::string connection_;  // what the window opens: the file at path_, or a server's database
    std::unique_ptr<vo_test_server::ServerDatabase> server_;
    int editOpened_ = 0;
    records::Unit edited_;  // what the window handed to the edit form last
    std::unique_ptr<ui::MainWindow> window_;

private:
    ui::shell::NotifyIconFunction oldNotify_{};
    ui::shell::ExecuteFunction oldExecute_{};
};

// A fixture's tests run on an Access file and on the server.
using vo_test_files::Database;
using vo_test_files::databaseName;
template <class Fixture>
class OnEachDatabase : public Fixture, public testing::WithParamInterface<Database> {
public:
    void SetUp() override {
        Fixture::SetUp();
        if (this->GetParam() == Database::Server && !this->useServer())
            GTEST_SKIP() << "no PostgreSQL server (VO_PG_SERVER)";
    }
};

// Runs `action` once, from inside whatever message loop runs next (such as
// the search's own, between two of its rows). `rowsWhenActed()` then tells
// how many rows the list held at that moment.
void soon(MainWindowTest* test, std::function<void()> action);
int rowsWhenActed();

}  // namespace testing_support
