#include "child_scenarios.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "access/login_window.h"
#include "access/password_window.h"
#include "app/program.h"
#include "http_server.h"
#include "main_window_fixture.h"
#include "net/announcement_window.h"
#include "net/transfer_window.h"
#include "support.h"
#include "ui/common/message_box.h"
#include "ui/common/window.h"
#include "ui/forms/record_form.h"
#include "ui/main/main_window.h"

namespace testing_support {

namespace {

std::string markerPath;

void mark(const char* what) {
    if (markerPath.empty()) return;
    if (FILE* f = std::fopen(markerPath.c_str(), "ab")) {
        std::fprintf(f, "%s\n", what);
        std::fclose(f);
    }
}

// A program window that is never shown.
class HiddenWindow : public ui::Window {
public:
    ~HiddenWindow() override { destroy(); }
    bool create() {
        return createTopLevel({"VoTestHidden", "hidden", WS_OVERLAPPEDWINDOW, 0, 0, 0, 100, 100, nullptr, nullptr});
    }
};

void CALLBACK pressLogin(HWND login, UINT, UINT_PTR id, DWORD) {
    KillTimer(login, id);
    PostMessageA(GetDlgItem(login, access_control::LoginWindow::kLogin), BM_CLICK, 0, 0);
}

void CALLBACK pointAtPassword(HWND login, UINT, UINT_PTR id, DWORD) {
    KillTimer(login, id);
    RECT rc;
    GetWindowRect(GetDlgItem(login, access_control::LoginWindow::kPassword), &rc);
    SetCursorPos(rc.left + 20, rc.top + 8);
    SetCursorPos(rc.left + 22, rc.top + 10);
}

// A click on the header of the name column and a chosen row, for a look at the sorted list.
HWND listToSort = nullptr;
void CALLBACK sortByName(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    HWND list = listToSort;
    HWND header = ListView_GetHeader(list);
    RECT r{};
    Header_GetItemRect(header, 2, &r);
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(header, WM_LBUTTONUP, 0, at);
    ListView_SetItemState(list, 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Marks "searching" once the search has put rows into the list; then, once
// the test has saved (it makes the file <marker>.saved), how many rows the
// search had read by then.
ui::MainWindow* searching = nullptr;
void CALLBACK markWhileSearching(HWND, UINT, UINT_PTR id, DWORD) {
    static bool started = false;
    if (!searching) return;
    const int rows = searching->list().rows().size();
    if (!started && rows > 0) {
        started = true;
        mark("searching");
    }
    if (started && GetFileAttributesA((markerPath + ".saved").c_str()) != INVALID_FILE_ATTRIBUTES) {
        KillTimer(nullptr, id);
        mark(("saved at row " + std::to_string(rows)).c_str());
    }
}

// The program's main window, without the login: the other program of a test.
ui::MainWindow* openOtherProgram(app::Program& program) {
    ShowWindow(program.loginWindow()->hwnd(), SW_HIDE);
    return program.openMainWindow() ? program.mainWindow() : nullptr;
}

// Saves one unit more in the other program's window, "<tag>1" and then
// "<tag>2" (tag from --tag=), marking "saved <name>" and how many units a
// full listing shows then.
ui::MainWindow* saving = nullptr;
std::string savingTag;
void saveNext() {
    static int saved = 0;
    const std::string name = savingTag + std::to_string(++saved);
    const bool ok = saving->store().add(taggedUnit(name)).kind == units::SaveOutcome::Kind::Saved;
    mark(((ok ? "saved " : "not saved ") + name).c_str());
    saving->fullListing();
    mark(("units " + std::to_string(saving->list().rowCount())).c_str());
}

// Once the test has made the file <marker>.go: the second save, and the end.
void CALLBACK saveAgainWhenTold(HWND, UINT, UINT_PTR id, DWORD) {
    if (GetFileAttributesA((markerPath + ".go").c_str()) == INVALID_FILE_ATTRIBUTES) return;
    KillTimer(nullptr, id);
    saveNext();
    app::endProgram(0);
}

int WINAPI answerOk(HWND, LPCSTR, LPCSTR, UINT) {
    mark("message");
    return IDOK;
}

}  // namespace

int runChildScenario(const char* name, int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--marker=", 9) == 0) markerPath = argv[i] + 9;
        else if (std::strncmp(argv[i], "--tag=", 6) == 0) savingTag = argv[i] + 6;
    const std::string scenario = name;
    static HiddenWindow hidden;
    app::Program::Hooks hooks;
    hooks.cleanedUp = [] { mark("cleanup"); };
    if (scenario == "hidden-window") {
        hooks.started = [](app::Program&) { hidden.create(); };
    } else if (scenario == "main-window") {
        hooks.started = [](app::Program& program) { program.openMainWindow(); };
    } else if (scenario == "main-window-sorted") {
        hooks.started = [](app::Program& program) {
            ShowWindow(program.loginWindow()->hwnd(), SW_HIDE);
            if (!program.openMainWindow()) return;
            listToSort = program.mainWindow()->control(ui::MainWindow::kList);
            SetTimer(nullptr, 0, 500, sortByName);
        };
    } else if (scenario == "password-window") {
        // The password window on its own, as the main window would run it.
        hooks.started = [](app::Program& program) {
            ShowWindow(program.loginWindow()->hwnd(), SW_HIDE);
            access_control::runPasswordWindow(program.registry(), nullptr);
        };
    } else if (scenario == "login-waiting") {
        // A correct login whose main window takes long to open: the wait label stays up meanwhile.
        hooks.started = [](app::Program& program) {
            ShowWindow(program.loginWindow()->hwnd(), SW_HIDE);
            static access_control::LoginWindow slow(program.registry(), {[] {
                                                        Sleep(8000);
                                                        return false;
                                                    },
                                                    [](int code) { app::endProgram(code); }});
            slow.create();
            ShowWindow(slow.hwnd(), SW_SHOW);
            using access_control::LoginWindow;
            SetWindowTextA(slow.control(LoginWindow::kAccount), "admin");
            SetWindowTextA(slow.control(LoginWindow::kPassword), "admin");
            // Pressed a moment later, as a person would.
            SetTimer(slow.hwnd(), 1, 1500, pressLogin);
        };
    } else if (scenario == "login-tooltip") {
        // The pointer comes to rest on the password box, to show its balloon.
        hooks.started = [](app::Program& program) { SetTimer(program.loginWindow()->hwnd(), 1, 1000, pointAtPassword); };
    } else if (scenario == "transfer-window" || scenario == "transfer-window-waiting") {
        // The transfer window filled in, after a download (or waiting for a server that never answers).
        static const bool waiting = scenario == "transfer-window-waiting";
        hooks.started = [](app::Program& program) {
            ShowWindow(program.loginWindow()->hwnd(), SW_HIDE);
            using net::TransferWindow;
            static TransferWindow window(program.ftp());
            window.create(nullptr);
            SendMessageA(window.control(TransferWindow::kAddress), IPM_SETADDRESS, 0,
                         waiting ? MAKEIPADDRESS(127, 0, 0, 3) : MAKEIPADDRESS(192, 168, 1, 20));
            SetWindowTextA(window.control(TransferWindow::kFileName), "dw2012");
            SetWindowTextA(window.control(TransferWindow::kAccount), "jiancha");
            SetWindowTextA(window.control(TransferWindow::kPassword), "mima123");
            if (waiting) {
                static SilentListener silent("127.0.0.3", 21);
                PostMessageA(window.control(TransferWindow::kDownload), BM_CLICK, 0, 0);
            } else {
                SetWindowTextA(window.control(TransferWindow::kResult), "数据库.mdb文件下载到 vo软件的MDB目录成功.");
            }
            ui::runModal(window, nullptr);
        };
    } else if (scenario == "announcement-window" || scenario == "announcement-window-waiting") {
        // The announcement window with a page from a server of the scenario's own (or waiting for it).
        static const bool waiting = scenario == "announcement-window-waiting";
        hooks.started = [](app::Program& program) {
            ShowWindow(program.loginWindow()->hwnd(), SW_HIDE);
            static TestHttpServer server([](const SeenRequest&) {
                if (waiting) return Reply{"", false, true};
                std::string page = "各单位：\r\n    根据年度工作安排，本大队将于下月开展用人单位劳动保障书面审查工作，"
                                   "请各单位按时报送有关材料。\r\n";
                for (int i = 1; i <= 30; ++i) page += "第" + std::to_string(i) + "项：报送材料清单与说明。\r\n";
                return TestHttpServer::ok(page);
            });
            static const std::string settings = tempPath("zir_set.ini");
            WritePrivateProfileStringA("set", "gonggao", server.url("/gonggao.htm").c_str(), settings.c_str());
            static net::AnnouncementWindow window(program.web(), program.values.announcementAddress, settings);
            window.create(nullptr);
            ui::runModal(window, nullptr);
        };
    } else if (scenario == "edit-first-unit") {
        // Another program changes the first unit's phone through its edit form.
        hooks.started = [](app::Program& program) {
            ui::MainWindow* main = openOtherProgram(program);
            if (!main) return;
            ListView_SetItemState(main->control(ui::MainWindow::kList), 0, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
            SendMessageA(main->control(ui::MainWindow::kEdit), BM_CLICK, 0, 0);
            forms::RecordForm* form = program.recordForms().editForm();
            if (!form) return;
            form->writeField(8, kOtherProgramsPhone);
            SendMessageA(form->control(forms::RecordForm::kAction), BM_CLICK, 0, 0);
            mark(form->exists() ? "not saved" : "saved");
            app::endProgram(0);
        };
    } else if (scenario == "search") {
        // Another program searches for a keyword every unit holds.
        hooks.started = [](app::Program& program) {
            searching = openOtherProgram(program);
            if (!searching) return;
            SetWindowTextA(searching->control(ui::MainWindow::kSearchBox), kBusySearch);
            SetTimer(nullptr, 0, 10, markWhileSearching);
            SendMessageA(searching->control(ui::MainWindow::kSearch), BM_CLICK, 0, 0);
            mark(("searched " + std::to_string(searching->list().rowCount())).c_str());
            app::endProgram(0);
        };
    } else if (scenario == "save-twice") {
        // Another program saves a unit, and a second one when the test says so; then it ends.
        hooks.started = [](app::Program& program) {
            saving = openOtherProgram(program);
            if (!saving) return;
            saveNext();
            SetTimer(nullptr, 0, 50, saveAgainWhenTold);
        };
    } else if (scenario == "fatal") {
        hooks.started = [](app::Program&) {
            ui::setMessageBoxFunction(&answerOk);
            app::fatalError("测试：致命错误");
        };
    }
    return app::runProgram(hooks);
}

}  // namespace testing_support
