// Helpers for tests that drive real windows: pumping messages, reading
// control texts, answering message boxes, and running the program as a child.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/common/message_box.h"
#include "ui/common/shell.h"

namespace testing_support {

// Processes pending messages for `ms` milliseconds (at least once).
void pump(int ms = 0);
// Pumps until `done` holds or `ms` pass; returns whether it held.
bool pumpUntil(const std::function<bool()>& done, int ms = 5000);

std::string text(HWND hwnd);
void click(HWND button);  // a real BM_CLICK

// Presses `keys` together, as the keyboard sends them (each down in turn,
// then up in reverse, the modifiers held meanwhile), with the focus on
// `focus`, and lets the program's dispatch handle each.
void pressKeys(HWND focus, std::vector<WORD> keys);

// While alive, runs `step(0)`, `step(1)`, ... every `ms` from inside
// whatever message loop turns (a wait of the program's own, say), until a
// step returns false. One at a time.
class Ticker {
public:
    Ticker(int ms, std::function<bool(int)> step);
    ~Ticker();
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;
    int ticks() const { return ticks_; }

private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD);
    std::function<bool(int)> step_;
    UINT_PTR timer_ = 0;
    int ticks_ = 0;
};

// A plain visible top-level window for a modal window to run over; the
// caller destroys it.
HWND ownerWindow();

// A control's place in its parent's client area and its size, as "x,y wxh",
// for comparing with place(x, y, width, height).
std::string place(HWND control, HWND parent);
std::string place(int x, int y, int width, int height);

struct ShownMessage {
    std::string text;
    std::string caption;
    UINT style;  // without MB_TASKMODAL
    bool taskModal;
    bool hasOwner;
};

// Whether `m` has this text, caption and style (without MB_TASKMODAL), and
// is task-modal without an owner window, as every box of the program is.
testing::AssertionResult isBox(const ShownMessage& m, const std::string& text, const std::string& caption, UINT style);

// The message box the system itself shows on this thread, once it is
// visible; nullptr until then. For the tests that let a real box show.
HWND systemBox();

// While alive, every message box is recorded instead of shown, and answered
// from `answers` in turn (IDOK when they run out). `during` runs while a
// box is "open", as if the user acted before answering.
class MessageBoxes {
public:
    explicit MessageBoxes(std::vector<int> answers = {});
    ~MessageBoxes();
    const std::vector<ShownMessage>& shown() const;
    // Whether exactly one box was shown, as isBox() tells; for ASSERT_TRUE.
    testing::AssertionResult showedOne(const std::string& text, const std::string& caption, UINT style) const;
    void clear();
    static void onShow(std::function<void()> during);

private:
    ui::MessageBoxFunction previous_;
};

// While alive, the save dialog is answered instead of shown: it picks
// `answer` (cancels when that is empty) and records what it was offered.
class SaveDialog {
public:
    SaveDialog();
    ~SaveDialog();
    SaveDialog(const SaveDialog&) = delete;
    SaveDialog& operator=(const SaveDialog&) = delete;
    static inline std::string proposed, folder;  // the file name and the folder offered
    static inline std::string answer;

private:
    static BOOL WINAPI pick(LPOPENFILENAMEA d);
    ui::shell::SaveFileNameFunction previous_;
};

// The program (or a scenario of it) as a child process of the test.
class Child {
public:
    // Runs this test executable with --child=<scenario> [extra]; or its copy
    // at `exe`, whose folder is then the program's run directory.
    explicit Child(const std::string& scenario, const std::string& extra = "", const std::string& exe = "");
    ~Child();
    bool running() const;
    // Waits for the end; false when it did not end in time.
    bool wait(int ms, DWORD* exitCode);
    DWORD id() const { return pi_.dwProcessId; }
    // A top-level window of the child with this class and title, waiting
    // for it to appear (and to be shown, unless `visible` is false).
    HWND findWindow(const char* className, const char* title, bool visible = true, int ms = 10000) const;

private:
    PROCESS_INFORMATION pi_{};
};

// A whole run of the program as a child: the scenario "program" starts with
// the login window. What the run marks goes to `marker`.
struct ChildProgram {
    explicit ChildProgram(const char* scenario, const std::string& exe = "", const std::string& extra = "");
    ~ChildProgram();
    DWORD exitCode(int ms = 10000);  // waits for the end
    std::string marker;
    Child child;
};

// Logs in with the initial account; the main window, once the login window is gone.
HWND logIn(ChildProgram& run);
// Types the initial account into the login window.
void typeInitialAccount(HWND login);
inline constexpr char kLoginClass[] = "VoLoginWindow";
inline constexpr char kLoginTitle[] = "登陆vo管理工作信息系统";

// A file name in the test's own temporary folder.
std::string tempPath(const std::string& name);
std::string readFile(const std::string& path);
// Creates or empties the file and writes exactly `bytes`.
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace testing_support
