#include "main_window_fixture.h"

#include "records/connection.h"
#include "tests/empty_database.h"
#include "tests/server_database.h"

namespace testing_support {

BOOL WINAPI ShellCalls::notifyIcon(DWORD message, PNOTIFYICONDATAA) {
    notify.push_back(message);
    return TRUE;
}

HINSTANCE WINAPI ShellCalls::execute(HWND, LPCSTR verb, LPCSTR file, LPCSTR params, LPCSTR, INT show) {
    executed = std::string(verb) + "|" + file + "|" + params + "|" + std::to_string(show);
    return reinterpret_cast<HINSTANCE>(33);
}

void MainWindowTest::SetUp() {
    dir_ = tempPath("main");
    CreateDirectoryA(dir_.c_str(), nullptr);
    path_ = dir_ + "\\Database1.mdb";
    connection_ = records::connectionText(path_);
    ShellCalls::notify.clear();
    ShellCalls::executed.clear();
    oldNotify_ = ui::shell::setNotifyIconFunction(&ShellCalls::notifyIcon);
    oldExecute_ = ui::shell::setExecuteFunction(&ShellCalls::execute);
}

void MainWindowTest::TearDown() {
    window_.reset();
    pump();
    server_.reset();
    DeleteFileA((dir_ + "\\zir_set.ini").c_str());
    DeleteFileA((dir_ + "\\vo.exe").c_str());
    ui::shell::setNotifyIconFunction(oldNotify_);
    ui::shell::setExecuteFunction(oldExecute_);
    DeleteFileA(path_.c_str());
    RemoveDirectoryA(dir_.c_str());
    MSG m;
    while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

void MainWindowTest::makeDatabase(const std::vector<records::UnitTexts>& units, const std::vector<std::string>& extra) {
    if (!server_) {
        ASSERT_TRUE(vo_test_files::writeEmptyDatabase(path_));
    }
    records::Connection db;
    ASSERT_TRUE(db.openWith(connection_));
    if (!server_) {
        ASSERT_EQ(db.execute(records::tableDefinition()), 1);
    }
    for (const auto& u : units) ASSERT_EQ(db.execute(records::insertStatement(u)), 1);
    for (const auto& s : extra) ASSERT_EQ(db.execute(s), 1) << s;
}

void MainWindowTest::makeUnits(int n) {
    std::vector<records::UnitTexts> units;
    for (int i = 1; i <= n; ++i) units.push_back(taggedUnit("单位" + std::to_string(i)));
    makeDatabase(units);
}

void MainWindowTest::open(ui::MainWindow::Actions actions) {
    if (!actions.openEditForm)
        actions.openEditForm = [this](const records::Unit& unit) {
            ++editOpened_;
            edited_ = unit;
        };
    window_ = std::make_unique<ui::MainWindow>(connection_, std::move(actions));
    ASSERT_TRUE(window_->create());
    ShowWindow(window_->hwnd(), SW_SHOW);
    pump();
}

bool MainWindowTest::useServer() {
    if (vo_test_server::serverText().empty()) return false;
    server_ = std::make_unique<vo_test_server::ServerDatabase>();
    EXPECT_TRUE(server_->ok());
    connection_ = server_->connection();
    return true;
}

std::string MainWindowTest::programBesideDatabase(const std::string& connect) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string exe = dir_ + "\\vo.exe";
    EXPECT_TRUE(CopyFileA(self, exe.c_str(), FALSE));
    const std::string chosen = !connect.empty() ? connect : server_ ? connection_ : std::string();
    if (!chosen.empty()) WritePrivateProfileStringA("db", "connect", chosen.c_str(), (dir_ + "\\zir_set.ini").c_str());
    return exe;
}

void MainWindowTest::select(int row) {
    ListView_SetItemState(control(ui::MainWindow::kList), row, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
}

std::string MainWindowTest::cell(int row, int column) {
    char buf[512] = {};
    ListView_GetItemText(control(ui::MainWindow::kList), row, column, buf, sizeof buf);
    return buf;
}

int MainWindowTest::rowsShown() { return ListView_GetItemCount(control(ui::MainWindow::kList)); }

std::vector<int> MainWindowTest::numbers() {
    std::vector<int> out;
    for (int r = 0; r < window_->list().rowCount(); ++r) out.push_back(window_->list().itemValue(r));
    return out;
}

namespace {

MainWindowTest* actingTest = nullptr;
std::function<void()> pendingAction;
int rowsAtAction = -1;

void CALLBACK runPendingAction(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (!pendingAction) return;
    auto action = std::move(pendingAction);
    pendingAction = nullptr;
    rowsAtAction = actingTest->window_->list().rowCount();
    action();
}

}  // namespace

void soon(MainWindowTest* test, std::function<void()> action) {
    actingTest = test;
    pendingAction = std::move(action);
    rowsAtAction = -1;
    SetTimer(nullptr, 0, 1, runPendingAction);
}

int rowsWhenActed() { return rowsAtAction; }

}  // namespace testing_support
