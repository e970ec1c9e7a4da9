// The program's life: start-up, the event loop, and the end. The shared
// objects and values live here for the whole run; windows reach the ones
// assigned to them through the Program they are given.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "checks/rules.h"

class 注册表类;
class HTTP类;

namespace access_control {
class LoginWindow;
}
namespace ui {
class MainWindow;
}
namespace net {
class FtpSession;
}
namespace forms {
class RecordForms;
}
namespace stats {
class Statistics;
}

namespace app {

struct SharedValues {
    std::string announcementAddress;  // read by the announcement window
};

class Program {
public:
    // Seams for tests of the whole life of the program.
    struct Hooks {
        std::function<void(Program&)> started;  // after the first window is up
        std::function<void()> cleanedUp;        // after the clean-up ran
    };

    explicit Program(Hooks hooks = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The registry accessor (the login and the password window) and the
    // web accessor (the announcement and the update check).
    注册表类& registry() { return *registry_; }
    HTTP类& web() { return *web_; }
    SharedValues values;
    // The FTP connection state of the transfer window, kept until the clean-up.
    net::FtpSession& ftp() { return *ftp_; }

    bool showLoginWindow();
    access_control::LoginWindow* loginWindow() const { return login_.get(); }
    // Creates and shows the main window on the database beside the program.
    bool openMainWindow();
    ui::MainWindow* mainWindow() const { return main_.get(); }
    forms::RecordForms& recordForms() { return *forms_; }
    // The statistics window over the units the main window lists.
    stats::Statistics& statistics() { return *statistics_; }
    // The office's figures the checks use: read from the settings file when
    // the main window opens, and again once the settings window kept new ones.
    const checks::RegionalFigures& figures() const { return figures_; }
    // The settings window of the figures over `owner`; new figures go to every window that checks.
    void editFigures(HWND owner);

    // Destroys the shared objects in the order they were made, then closes
    // the FTP connection and its root handle; runs once.
    void cleanup();
    const Hooks& hooks() const { return hooks_; }

private:
    Hooks hooks_;
    std::unique_ptr<注册表类> registry_;
    std::unique_ptr<HTTP类> web_;
    std::unique_ptr<net::FtpSession> ftp_;
    std::unique_ptr<access_control::LoginWindow> login_;
    std::unique_ptr<ui::MainWindow> main_;
    std::unique_ptr<forms::RecordForms> forms_;
    std::unique_ptr<stats::Statistics> statistics_;
    checks::RegionalFigures figures_;
    bool cleanedUp_ = false;
};

// Start-up, event loop until the last window of the program is gone, end.
// Returns the exit code. On a system whose code page for programs that are
// not Unicode is not GBK's (936), where every text would show garbled, it
// says so and returns 1 at once.
int runProgram(Program::Hooks hooks = {});

// Destroys every window, runs the clean-up and ends the process.
[[noreturn]] void endProgram(int exitCode);

// Shows `text` and ends the process at once with exit code -1, without clean-up.
[[noreturn]] void fatalError(const char* text);

}  // namespace app
