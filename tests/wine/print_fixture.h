// The main window with the program's print command, on a database of the
// test's own; the preview and the print dialog driven from inside their
// own message loops, as a user would.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "main_window_fixture.h"
#include "ui/print/print_preview.h"

namespace testing_support {

class PrintTest : public MainWindowTest {
public:
    void SetUp() override;
    void TearDown() override;

    // Opens the main window with the program's print command.
    void openPrinting();
    // Presses the print button; `action` runs once the preview is open and
    // must close it, or print.
    void printWithPreview(std::function<void(printing::PreviewWindow&)> action);
    // The next preview that opens gets `action` run inside its own loop.
    static void whenPreviewOpens(std::function<void(printing::PreviewWindow&)> action);
    // The next print dialog gets `button` pressed, after `fill` ran on it.
    static void answerNextDialog(int button, std::function<void(HWND dialog)> fill = nullptr);
    static bool dialogSeen();
    // Opens the preview and prints from it, the print dialog answered with
    // `button`, then closes the preview; whether it was still open after the dialog.
    bool printAnswering(int button);
    bool jobWritten() const;

    std::string job_, jobDos_;  // where the test printer's job lands
    checks::RegionalFigures figures_;  // what the printed findings are checked with
};

// `s` without blanks and line breaks.
std::string withoutBlanks(const std::string& s);

}  // namespace testing_support
