/*
 * Drives modal windows from inside their own loops. Thread timers created with no window are
 * dispatched by whatever message loop runs on the thread, including the loops of the preview and
 * the print dialog. A test therefore arms whenPreviewOpens or answerNextDialog before the action
 * that opens the window, and the handlers wait in file-level globals. Each timer callback polls
 * every 10 ms until its window exists, then kills its own timer and acts once.
 */
#include "print_fixture.h"

#include <dlgs.h>

#include "file_printer.h"
#include "ui/print/print_unit.h"

namespace testing_support {

namespace {

// These globals outlive a single test, so SetUp resets the dialog state.
std::function<void(printing::PreviewWindow&)> inPreview;
std::function<void(HWND)> inDialog;
int dialogButton = IDCANCEL;
bool dialogFound = false;

// Waits for the preview's own loop, then acts in it.
void CALLBACK actInPreview(HWND, UINT, UINT_PTR id, DWORD) {
    printing::PreviewWindow* preview = printing::PreviewWindow::open();
    // With no preview open yet, the timer is left running to try again.
    if (!preview || !inPreview) return;
    KillTimer(nullptr, id);
    // The timer is killed and the global cleared before the action runs, so nested loops inside
    // the action cannot start it a second time, and an action that arms whenPreviewOpens again
    // keeps its new handler.
    auto action = std::move(inPreview);
    inPreview = nullptr;
    action(*preview);
}

BOOL CALLBACK findDialog(HWND w, LPARAM found) {
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (std::string(cls) == "#32770" && GetDlgItem(w, edt3)) {  // the one with a copies box
        *reinterpret_cast<HWND*>(found) = w;
        // Returning FALSE stops the enumeration at the first dialog that matches.
        return FALSE;
    }
    return TRUE;
}

// Waits for the print dialog, fills it in and presses one of its buttons.
void CALLBACK answerDialog(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = nullptr;
    // Only this thread's top-level windows are searched.
    EnumThreadWindows(GetCurrentThreadId(), findDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) return;
    KillTimer(nullptr, id);
    dialogFound = true;
    if (inDialog) inDialog(dialog);
    inDialog = nullptr;
    // The click is posted rather than sent, so the dialog handles it in its own loop after this
    // callback returns.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(dialogButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, dialogButton)));
}

}  // namespace

void PrintTest::SetUp() {
    MainWindowTest::SetUp();
    FilePrinter::remove();
    CreateDirectoryA(printDirDos().c_str(), nullptr);
    // Naming the job by process id keeps runs in separate processes from sharing one file.
    const std::string name = "job-" + std::to_string(GetCurrentProcessId()) + ".ps";
    job_ = printDirUnix() + "/" + name;
    jobDos_ = printDirDos() + "\\" + name;
    // A leftover job is deleted so that jobWritten reflects only this test.
    DeleteFileA(jobDos_.c_str());
    dialogFound = false;
    inDialog = nullptr;
}

void PrintTest::TearDown() {
    FilePrinter::remove();
    DeleteFileA(jobDos_.c_str());
    MainWindowTest::TearDown();
}

void PrintTest::openPrinting() {
    ui::MainWindow::Actions actions;
    actions.printUnit = [this](HWND owner, const records::Unit& unit) { printing::printUnit(unit, figures_, owner); };
    open(actions);
}

void PrintTest::whenPreviewOpens(std::function<void(printing::PreviewWindow&)> action) {
    inPreview = std::move(action);
    // With no window and id 0, each call makes a new timer; the callback kills it by the id it
    // receives.
    SetTimer(nullptr, 0, 10, actInPreview);
}

void PrintTest::printWithPreview(std::function<void(printing::PreviewWindow&)> action) {
    whenPreviewOpens(std::move(action));
    press(ui::MainWindow::kPrint);
    pump();
}

void PrintTest::answerNextDialog(int button, std::function<void(HWND)> fill) {
    dialogButton = button;
    inDialog = std::move(fill);
    SetTimer(nullptr, 0, 10, answerDialog);
}

bool PrintTest::printAnswering(int button) {
    bool stillOpen = false;
    printWithPreview([&](printing::PreviewWindow& preview) {
        // The dialog timer is armed before the click that opens the dialog.
        answerNextDialog(button);
        click(preview.control(printing::PreviewWindow::kPrint));
        // The comparison is made after the dialog is answered, telling whether this same preview
        // survived printing.
        stillOpen = printing::PreviewWindow::open() == &preview;
        click(preview.control(printing::PreviewWindow::kClose));
    });
    return stillOpen;
}

bool PrintTest::dialogSeen() { return dialogFound; }

bool PrintTest::jobWritten() const { return GetFileAttributesA(jobDos_.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string withoutBlanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') out += c;
    return out;
}

}  // namespace testing_support
