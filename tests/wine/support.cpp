#include "support.h"

#include <gtest/gtest.h>

#include "access/login_window.h"
#include "base/scoped.h"
#include "ui/common/controls.h"
#include "ui/common/window.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace testing_support {

void pump(int ms) {
    const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
    do {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) ui::dispatch(m);
        if (ms) Sleep(5);
    } while (static_cast<LONG>(GetTickCount() - end) < 0);
}

bool pumpUntil(const std::function<bool()>& done, int ms) {
    const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
    for (;;) {
        pump();
        if (done()) return true;
        if (static_cast<LONG>(GetTickCount() - end) >= 0) return false;
        Sleep(5);
    }
}

std::string text(HWND hwnd) { return ui::windowText(hwnd); }

void click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

namespace {

Ticker* runningTicker = nullptr;

void sendKey(HWND to, WORD key, bool down) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[key] = down ? 0x80 : 0;
    SetKeyboardState(state);
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
    if (to) PostMessageA(to, down ? WM_KEYDOWN : WM_KEYUP, key, down ? scan | 1 : scan | 1 | 0xC0000000);
    pump();
}

}  // namespace

void pressKeys(HWND focus, std::vector<WORD> keys) {
    SetForegroundWindow(GetAncestor(focus, GA_ROOT));
    SetFocus(focus);
    pump();
    for (WORD k : keys) sendKey(GetFocus() ? GetFocus() : focus, k, true);
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) sendKey(GetFocus(), *k, false);
}

Ticker::Ticker(int ms, std::function<bool(int)> step) : step_(std::move(step)) {
    runningTicker = this;
    timer_ = SetTimer(nullptr, 0, static_cast<UINT>(ms), &Ticker::onTimer);
}

Ticker::~Ticker() {
    if (timer_) KillTimer(nullptr, timer_);
    runningTicker = nullptr;
}

void CALLBACK Ticker::onTimer(HWND, UINT, UINT_PTR id, DWORD) {
    Ticker* t = runningTicker;
    if (!t || t->timer_ != id) return;
    if (!t->step_(t->ticks_++)) {
        KillTimer(nullptr, id);
        t->timer_ = 0;
    }
}

HWND ownerWindow() {
    return CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

std::string place(HWND control, HWND parent) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return place(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

std::string place(int x, int y, int width, int height) {
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" + std::to_string(height);
}

namespace {

std::vector<ShownMessage> recorded;
std::vector<int> answers;
std::size_t nextAnswer = 0;
std::function<void()> duringBox;

int WINAPI record(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    recorded.push_back({text ? text : "", caption ? caption : "", style & ~static_cast<UINT>(MB_TASKMODAL),
                        (style & MB_TASKMODAL) != 0, owner != nullptr});
    if (duringBox) {
        auto during = std::move(duringBox);
        duringBox = nullptr;
        during();
    }
    return nextAnswer < answers.size() ? answers[nextAnswer++] : IDOK;
}

}  // namespace

MessageBoxes::MessageBoxes(std::vector<int> a) {
    recorded.clear();
    answers = std::move(a);
    nextAnswer = 0;
    previous_ = ui::setMessageBoxFunction(&record);
}

MessageBoxes::~MessageBoxes() {
    ui::setMessageBoxFunction(previous_);
    duringBox = nullptr;
}

const std::vector<ShownMessage>& MessageBoxes::shown() const { return recorded; }

testing::AssertionResult MessageBoxes::showedOne(const std::string& text, const std::string& caption,
                                                 UINT style) const {
    if (recorded.size() != 1) return testing::AssertionFailure() << recorded.size() << " boxes shown, not one";
    return isBox(recorded[0], text, caption, style);
}

testing::AssertionResult isBox(const ShownMessage& m, const std::string& text, const std::string& caption, UINT style) {
    if (m.text != text) return testing::AssertionFailure() << "text \"" << m.text << "\", not \"" << text << "\"";
    if (m.caption != caption)
        return testing::AssertionFailure() << "caption \"" << m.caption << "\", not \"" << caption << "\"";
    if (m.style != style) return testing::AssertionFailure() << "style " << m.style << ", not " << style;
    if (!m.taskModal || m.hasOwner) return testing::AssertionFailure() << "not task-modal without an owner";
    return testing::AssertionSuccess();
}
void MessageBoxes::clear() { recorded.clear(); }

namespace {

BOOL CALLBACK keepIfSystemBox(HWND h, LPARAM found) {
    char cls[16] = {};
    GetClassNameA(h, cls, sizeof cls);
    if (std::string(cls) != "#32770" || !IsWindowVisible(h)) return TRUE;
    *reinterpret_cast<HWND*>(found) = h;
    return FALSE;
}

}  // namespace

HWND systemBox() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), keepIfSystemBox, reinterpret_cast<LPARAM>(&found));
    return found;
}
void MessageBoxes::onShow(std::function<void()> during) { duringBox = std::move(during); }

Child::Child(const std::string& scenario, const std::string& extra, const std::string& exe) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string cmd = "\"" + (exe.empty() ? std::string(self) : exe) + "\" --child=" + scenario;
    if (!extra.empty()) cmd += " " + extra;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_);
}

Child::~Child() {
    if (pi_.hProcess) {
        if (running()) TerminateProcess(pi_.hProcess, 99);
        CloseHandle(pi_.hProcess);
        CloseHandle(pi_.hThread);
    }
}

bool Child::running() const { return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }

bool Child::wait(int ms, DWORD* exitCode) {
    if (!pi_.hProcess || WaitForSingleObject(pi_.hProcess, static_cast<DWORD>(ms)) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(pi_.hProcess, exitCode);
    return true;
}

HWND Child::findWindow(const char* className, const char* title, bool visible, int ms) const {
    HWND found = nullptr;
    pumpUntil(
        [&] {
            HWND w = nullptr;
            while ((w = FindWindowExA(nullptr, w, className, title))) {
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                if (pid == pi_.dwProcessId && (!visible || IsWindowVisible(w))) {
                    found = w;
                    return true;
                }
            }
            return false;
        },
        ms);
    return found;
}

ChildProgram::ChildProgram(const char* scenario, const std::string& exe, const std::string& extra)
    : marker(tempPath("marker.txt")), child(scenario, "--marker=" + marker + (extra.empty() ? "" : " " + extra), exe) {
    DeleteFileA(marker.c_str());
}

ChildProgram::~ChildProgram() { DeleteFileA(marker.c_str()); }

DWORD ChildProgram::exitCode(int ms) {
    DWORD code = 12345;
    EXPECT_TRUE(child.wait(ms, &code)) << "the program did not end";
    return code;
}

void typeInitialAccount(HWND login) {
    SendMessageA(GetDlgItem(login, access_control::LoginWindow::kAccount), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>("admin"));
    SendMessageA(GetDlgItem(login, access_control::LoginWindow::kPassword), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>("admin"));
}

HWND logIn(ChildProgram& run) {
    HWND login = run.child.findWindow(kLoginClass, kLoginTitle);
    if (!login) return nullptr;
    typeInitialAccount(login);
    PostMessageA(GetDlgItem(login, access_control::LoginWindow::kLogin), BM_CLICK, 0, 0);
    HWND main = run.child.findWindow("VoMainWindow", nullptr);
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(login); }));
    return main;
}

std::string tempPath(const std::string& name) {
    char dir[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + "vo-test-" + std::to_string(GetCurrentProcessId()) + "-" + name;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    base::ScopedFile file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!file) return;
    DWORD n = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
}

SaveDialog::SaveDialog() : previous_(ui::shell::setSaveFileNameFunction(&SaveDialog::pick)) {
    proposed.clear();
    folder.clear();
    answer.clear();
}

SaveDialog::~SaveDialog() { ui::shell::setSaveFileNameFunction(previous_); }

BOOL WINAPI SaveDialog::pick(LPOPENFILENAMEA d) {
    proposed = d->lpstrFile;
    folder = d->lpstrInitialDir ? d->lpstrInitialDir : "";
    if (answer.empty()) return FALSE;
    lstrcpynA(d->lpstrFile, answer.c_str(), static_cast<int>(d->nMaxFile));
    return TRUE;
}

}  // namespace testing_support
