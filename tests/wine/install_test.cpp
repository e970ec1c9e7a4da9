// The installer, silent, in a fresh prefix, as a user's first install, a
// day's work, an upgrade and an uninstall go: the files land where they
// belong, the database is made on the spot and the program uses it, an
// upgrade replaces the program and keeps the data, an uninstall removes the
// program and keeps the data. Run by run-install-test.sh, which makes the
// prefix; the tests run in order, each on what the one before left.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstdio>
#include <memory>
#include <string>

#include "access/login_window.h"
#include "no_access_driver.h"
#include "process_run.h"
#include "records/connection.h"
#include "records/result.h"
#include "records/sql_text.h"
#include "settings_fixture.h"
#include "support.h"
#include "ui/forms/record_form.h"
#include "ui/main/main_window.h"

using namespace testing_support;

namespace {

const char kSetup[] = VO_DIST_DIR "\\vo-setup.exe";
const char kProgram[] = "vo信息管理.exe";
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\vo信息管理";

std::string shellFolder(int csidl) {
    char path[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// A folder with a blank and Chinese characters, as users name them.
std::string installFolder() { return shellFolder(CSIDL_LOCAL_APPDATA) + "\\Programs\\vo 信息管理 测试"; }
std::string startMenuEntry() { return shellFolder(CSIDL_PROGRAMS) + "\\vo信息管理.lnk"; }
std::string inFolder(const std::string& name) { return installFolder() + "\\" + name; }
bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string uninstallValue(const char* name) {
    DWORD type = 0;
    const auto value = platformValue(HKEY_CURRENT_USER, kUninstallKey, name, &type);
    if (!value || type != REG_SZ) return "(none)";
    return value->c_str();  // up to its terminator
}

// NSIS takes /D= last and unquoted, blanks and all.
ProgramRun install(const std::string& folder = {}) {
    std::string cmd = std::string("\"") + kSetup + "\" /S";
    if (!folder.empty()) cmd += " /D=" + folder;
    return runProgram(cmd);
}

// --- driving the installed program from outside, as a user would ---

struct WindowSearch {
    DWORD pid;  // top-level windows: of this process, visible
    const char* className;
    int id;  // descendants: with this control id
    HWND found;
};

BOOL CALLBACK matchTopLevel(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<WindowSearch*>(lp);
    DWORD owner = 0;
    char cls[64] = "";
    GetWindowThreadProcessId(w, &owner);
    GetClassNameA(w, cls, sizeof cls);
    if (owner != s->pid || lstrcmpA(cls, s->className) != 0 || !IsWindowVisible(w)) return TRUE;
    s->found = w;
    return FALSE;
}

BOOL CALLBACK matchId(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<WindowSearch*>(lp);
    if (GetDlgCtrlID(w) != s->id) return TRUE;
    s->found = w;
    return FALSE;
}

HWND windowOf(DWORD pid, const char* className, int ms = 20000) {
    WindowSearch s{pid, className, 0, nullptr};
    pumpUntil(
        [&] {
            EnumWindows(matchTopLevel, reinterpret_cast<LPARAM>(&s));
            return s.found != nullptr;
        },
        ms);
    return s.found;
}

HWND descendant(HWND root, int id) {
    WindowSearch s{0, nullptr, id, nullptr};
    EnumChildWindows(root, matchId, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

std::string textOf(HWND w) {
    char buf[512] = "";
    SendMessageA(w, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
    return buf;
}
void type(HWND w, const std::string& text) { SendMessageA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())); }
void press(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

// A program started and left running; ended when the object goes, if it has not ended.
class RunningProgram {
public:
    // The installed program, started from elsewhere: it finds its data beside itself.
    RunningProgram() : RunningProgram("\"" + inFolder(kProgram) + "\"", "C:\\") {}
    explicit RunningProgram(std::string cmd, const char* folder = nullptr) {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        started_ = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &si, &pi_);
    }
    ~RunningProgram() {
        if (!started_) return;
        if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 99);
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    bool started() const { return started_; }
    DWORD pid() const { return pi_.dwProcessId; }
    DWORD waitForEnd() {
        DWORD code = 99;
        if (WaitForSingleObject(pi_.hProcess, 20000) == WAIT_OBJECT_0) GetExitCodeProcess(pi_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION pi_{};
    bool started_ = false;
};

// A message box the process shows (Wine's and Windows' boxes hold their
// text in a static control with this id), and its text; none after 30 s.
HWND messageBoxOf(DWORD pid, std::string* text = nullptr) {
    const int kTextId = 0xFFFF;
    HWND found = nullptr;
    pumpUntil([&] {
        HWND box = nullptr;
        while ((box = FindWindowExA(nullptr, box, "#32770", nullptr))) {
            DWORD owner = 0;
            GetWindowThreadProcessId(box, &owner);
            if (owner != pid || !IsWindowVisible(box)) continue;
            if (HWND shown = GetDlgItem(box, kTextId)) {
                if (text) *text = textOf(shown);
                found = box;
                return true;
            }
        }
        return false;
    }, 30000);
    return found;
}

// The text of the process's message box, answered with OK.
std::string messageBoxText(DWORD pid) {
    std::string text;
    if (HWND box = messageBoxOf(pid, &text)) press(GetDlgItem(box, IDOK));
    return text;
}

const char kUnitName[] = "安装测试 单位";

TEST(Installer, FreshInstallPutsEverythingInItsPlaceAndMakesTheDatabase) {
    const DWORD started = GetTickCount();
    const ProgramRun run = install(installFolder());
    std::printf("silent install into a fresh prefix: %lu ms\n", GetTickCount() - started);
    ASSERT_TRUE(run.ended);
    ASSERT_EQ(run.exitCode, 0u);
    for (const char* name : {kProgram, "vo-createdb.exe", "uninstall.exe", "zir_set.ini", "Database1.mdb"})
        EXPECT_TRUE(exists(inFolder(name))) << name;
    EXPECT_EQ(GetFileAttributesA(inFolder("MDB").c_str()) & FILE_ATTRIBUTE_DIRECTORY, DWORD(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(readFile(inFolder(kProgram)), readFile(VO_DIST_DIR "\\vo信息管理.exe"));
    EXPECT_EQ(readFile(inFolder("zir_set.ini")), readFile(VO_DIST_DIR "\\zir_set.ini"));
    EXPECT_TRUE(exists(startMenuEntry()));
    EXPECT_EQ(uninstallValue("DisplayName"), "vo管理工作信息采集系统");
    EXPECT_EQ(uninstallValue("InstallLocation"), installFolder());
    EXPECT_EQ(uninstallValue("UninstallString"), "\"" + inFolder("uninstall.exe") + "\"");

    records::Connection db;
    ASSERT_TRUE(db.open(inFolder("Database1.mdb")));
    records::Result rows(db, records::listingStatement());
    ASSERT_TRUE(rows.ran());
    EXPECT_TRUE(rows.atEnd());
    for (const records::Field& f : records::kFields) EXPECT_GE(rows.column(f.name), 0) << f.name;
}

TEST(Installer, TheInstalledProgramLogsInShowsNoUnitsAndAddsOne) {
    RunningProgram program;
    ASSERT_TRUE(program.started());
    using access_control::LoginWindow;
    HWND login = windowOf(program.pid(), "VoLoginWindow");
    ASSERT_TRUE(login);
    type(descendant(login, LoginWindow::kAccount), "admin");
    type(descendant(login, LoginWindow::kPassword), "admin");
    press(descendant(login, LoginWindow::kLogin));

    using ui::MainWindow;
    HWND main = windowOf(program.pid(), "VoMainWindow");
    ASSERT_TRUE(main);
    HWND count = descendant(main, MainWindow::kCount);
    EXPECT_TRUE(pumpUntil([&] { return textOf(count) == "数据库总量：0条数据"; })) << textOf(count);

    press(descendant(main, MainWindow::kAdd));
    HWND form = windowOf(program.pid(), "VoRecordForm");
    ASSERT_TRUE(form);
    using forms::RecordForm;
    type(descendant(form, RecordForm::kFieldBase + 1), "社保 001");
    type(descendant(form, RecordForm::kFieldBase + 2), "12345678-9");
    type(descendant(form, RecordForm::kFieldBase + 3), kUnitName);
    press(descendant(form, RecordForm::kAction));
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(form); })) << "the form closes once the unit is saved";
    HWND list = descendant(main, MainWindow::kList);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1);

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.waitForEnd(), 0u);
    EXPECT_TRUE(exists(shellFolder(CSIDL_DESKTOPDIRECTORY) + "\\vo信息管理.lnk")) << "the program's own shortcut";

    records::Connection db;
    ASSERT_TRUE(db.open(inFolder("Database1.mdb")));
    records::Result rows(db, records::listingStatement());
    ASSERT_FALSE(rows.atEnd());
    EXPECT_EQ(records::textForm(rows.read("单位名称")), kUnitName);
    EXPECT_GT(records::recordNumber(rows.read(records::kIdColumn)), 0) << "the database numbers the unit";
}

TEST(Installer, UpgradeReplacesTheProgramAndKeepsTheData) {
    // A user's own settings and a downloaded database; a program file that
    // differs from the one shipped now.
    const std::string settings = "[set]\r\ngonggao=http://intranet.example/notice.htm\r\n";
    writeFile(inFolder("zir_set.ini"), settings);
    writeFile(inFolder("MDB\\branch.mdb"), "downloaded");
    writeFile(inFolder(kProgram), "an older program");
    const std::string database = readFile(inFolder("Database1.mdb"));
    ASSERT_FALSE(database.empty());

    const ProgramRun run = install();  // no folder given: the installed one
    ASSERT_TRUE(run.ended);
    ASSERT_EQ(run.exitCode, 0u);
    EXPECT_EQ(readFile(inFolder(kProgram)), readFile(VO_DIST_DIR "\\vo信息管理.exe"));
    EXPECT_EQ(readFile(inFolder("zir_set.ini")), settings);
    EXPECT_EQ(readFile(inFolder("MDB\\branch.mdb")), "downloaded");
    EXPECT_EQ(readFile(inFolder("Database1.mdb")), database) << "the database is not touched";

    records::Connection db;
    ASSERT_TRUE(db.open(inFolder("Database1.mdb")));
    records::Result rows(db, records::listingStatement());
    ASSERT_FALSE(rows.atEnd());
    EXPECT_EQ(records::textForm(rows.read("单位名称")), kUnitName);
}

// Uninstalling while the program runs never says it is done with the
// program left behind: silently it stops, says so by its exit code and
// removes nothing; through its pages it asks to close the program, and goes
// on once it is closed.
TEST(Installer, UninstallAsksToCloseTheRunningProgram) {
    auto program = std::make_unique<RunningProgram>();
    ASSERT_TRUE(program->started());
    HWND login = windowOf(program->pid(), "VoLoginWindow");
    ASSERT_TRUE(login);
    // Run in place (_?=, last), so that its own exit code is seen.
    const std::string uninstaller = "\"" + inFolder("uninstall.exe") + "\"";
    const std::string inPlace = " _?=" + installFolder();
    const ProgramRun silent = runProgram(uninstaller + " /S" + inPlace);
    ASSERT_TRUE(silent.ended);
    EXPECT_EQ(silent.exitCode, 2u);
    for (const char* name : {kProgram, "vo-createdb.exe", "uninstall.exe"}) EXPECT_TRUE(exists(inFolder(name))) << name;
    EXPECT_EQ(uninstallValue("DisplayName"), "vo管理工作信息采集系统");
    EXPECT_TRUE(IsWindow(login)) << "the program runs on untouched";

    RunningProgram pagesRun(uninstaller + inPlace);
    ASSERT_TRUE(pagesRun.started());
    HWND pages = windowOf(pagesRun.pid(), "#32770");
    ASSERT_TRUE(pages);
    press(GetDlgItem(pages, IDOK));  // the confirmation page's uninstall button
    std::string asked;
    HWND box = messageBoxOf(pagesRun.pid(), &asked);
    ASSERT_TRUE(box);
    EXPECT_NE(asked.find("正在运行。请先关闭它，再点“重试”"), std::string::npos) << asked;
    EXPECT_TRUE(exists(inFolder(kProgram))) << "nothing is removed while it asks";
    PostMessageA(login, WM_CLOSE, 0, 0);  // the user closes the program
    EXPECT_EQ(program->waitForEnd(), 0u);
    program.reset();
    press(GetDlgItem(box, IDRETRY));
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(box); }));
    const std::string done = messageBoxText(pagesRun.pid());
    EXPECT_NE(done.find("已删除"), std::string::npos) << done;
    HWND close = GetDlgItem(pages, IDOK);
    EXPECT_TRUE(pumpUntil([&] { return IsWindowEnabled(close) != FALSE; }));
    press(close);
    EXPECT_EQ(pagesRun.waitForEnd(), 0u);
    EXPECT_FALSE(exists(inFolder(kProgram)));
    EXPECT_FALSE(exists(inFolder("vo-createdb.exe")));
    EXPECT_EQ(uninstallValue("DisplayName"), "(none)");

    // Installed again for the uninstall that follows.
    EXPECT_EQ(install(installFolder()).exitCode, 0u);
}

TEST(Installer, UninstallRemovesTheProgramAndKeepsTheData) {
    const std::string database = readFile(inFolder("Database1.mdb"));
    // The uninstaller runs a copy of itself and returns at once: wait for its work.
    const ProgramRun run = runProgram("\"" + inFolder("uninstall.exe") + "\" /S");
    ASSERT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(pumpUntil([&] { return !exists(inFolder("uninstall.exe")); }, 30000));
    for (const char* name : {kProgram, "vo-createdb.exe", "uninstall.exe"}) EXPECT_FALSE(exists(inFolder(name))) << name;
    EXPECT_FALSE(exists(startMenuEntry()));
    EXPECT_FALSE(exists(shellFolder(CSIDL_DESKTOPDIRECTORY) + "\\vo信息管理.lnk")) << "the program's own shortcut";
    EXPECT_EQ(uninstallValue("DisplayName"), "(none)");
    EXPECT_EQ(readFile(inFolder("Database1.mdb")), database);
    EXPECT_EQ(readFile(inFolder("MDB\\branch.mdb")), "downloaded");
    EXPECT_TRUE(exists(inFolder("zir_set.ini")));
}

TEST(Installer, WithoutTheAccessDriverItInstallsTheProgramButSaysTheDatabaseIsMissing) {
    const std::string folder = shellFolder(CSIDL_LOCAL_APPDATA) + "\\Programs\\无驱动";
    {
        NoAccessDriver none;
        const ProgramRun run = install(folder);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 2u) << "a silent install that fails says so by its exit code";

        // Through its pages, the installer shows why.
        RunningProgram setupRun(std::string("\"") + kSetup + "\" /D=" + folder);
        ASSERT_TRUE(setupRun.started());
        HWND setup = windowOf(setupRun.pid(), "#32770");
        ASSERT_TRUE(setup);
        press(GetDlgItem(setup, IDOK));  // the folder page's install button
        const std::string shown = messageBoxText(setupRun.pid());
        EXPECT_NE(shown.find("程序已经安装，但数据库没有建立"), std::string::npos) << shown;
        EXPECT_NE(shown.find("没有找到 32 位的 Access 数据库驱动程序"), std::string::npos) << shown;
        // Once the install has stopped, its one way on is to close.
        HWND close = GetDlgItem(setup, IDCANCEL);
        EXPECT_TRUE(pumpUntil([&] { return IsWindowEnabled(close) != FALSE; }));
        press(close);
        EXPECT_NE(setupRun.waitForEnd(), 99u) << "it ends";
    }
    EXPECT_TRUE(exists(folder + "\\" + kProgram));
    EXPECT_FALSE(exists(folder + "\\Database1.mdb"));
    // With the driver there, installing again makes the database.
    const ProgramRun again = install(folder);
    EXPECT_EQ(again.exitCode, 0u);
    EXPECT_TRUE(exists(folder + "\\Database1.mdb"));
}

TEST(Installer, RefusesAFolderTheProgramCouldNotName) {
    // The program speaks code page 936: a Thai letter has no place in it.
    const std::wstring folder = L"C:\\vo \u0e01";
    std::wstring cmd = L"\"" VO_DIST_DIR_W L"\\vo-setup.exe\" /S /D=" + folder;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_EQ(code, 2u);
    EXPECT_EQ(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing left behind";
}

}  // namespace
