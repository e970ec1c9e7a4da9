#include "app/program.h"

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <cstdio>
#include <string>

#include "access/login_window.h"
#include "access/password_window.h"
#include "access/registry.h"
#include "base/maker.h"
#include "net/announcement_window.h"
#include "net/ftp_session.h"
#include "net/http.h"
#include "ui/common/settings_file.h"
#include "net/transfer_window.h"
#include "net/update_check.h"
#include "records/sql_text.h"
#include "ui/checks/figure_store.h"
#include "ui/checks/figures_window.h"
#include "ui/common/shell.h"
#include "ui/main/main_window.h"
#include "ui/common/message_box.h"
#include "ui/common/window.h"
#include "ui/forms/record_form.h"
#include "ui/merge/merge_window.h"
#include "ui/merge/part_window.h"
#include "ui/print/print_unit.h"
#include "ui/stats/stats_window.h"

namespace app {

namespace {

Program* running = nullptr;

class OleScope {
public:
    OleScope() : ok_(SUCCEEDED(OleInitialize(nullptr))) {}
    ~OleScope() {
        if (ok_) OleUninitialize();
    }
    OleScope(const OleScope&) = delete;
    OleScope& operator=(const OleScope&) = delete;

private:
    bool ok_;
};

// The web fetch lets the windows work while a page loads.
void processPendingEvents() { ui::pumpPending(); }

// Every text of the program is GBK. A system that runs programs that are
// not Unicode with another code page would show each of them garbled; the
// wide API reads right on any system, so the message says so with it, in
// Chinese and in English, naming the setting to change.
constexpr UINT kGbkCodePage = 936;
const wchar_t kWrongCodePageCaption[] = L"vo管理工作信息采集系统 - 无法运行 (cannot run)";

std::wstring wrongCodePageText(UINT codePage) {
    const std::wstring cp = std::to_wstring(codePage);
    return L"本程序的文字都是简体中文（GBK，代码页 936），而这台电脑为非 Unicode 程序使用的代码页是 " + cp +
           L"，所有文字都会显示为乱码。\r\n\r\n"
           L"请打开 控制面板 > 区域 > 管理 > 非Unicode程序的语言 > 更改系统区域设置，"
           L"选择“中文(简体，中国)”，重新启动电脑后再运行本程序。\r\n\r\n"
           L"This program's texts are Simplified Chinese (GBK, code page 936), but this computer runs programs "
           L"that are not Unicode with code page " + cp + L": every text would be garbled.\r\n\r\n"
           L"Open Control Panel > Region > Administrative > Language for non-Unicode programs > Change system "
           L"locale, choose \"Chinese (Simplified, PRC)\", restart the computer and start the program again.";
}

// False, after saying so, when the texts would not read right.
bool textsReadRight() {
    const UINT codePage = GetACP();
    if (codePage == kGbkCodePage) return true;
    MessageBoxW(nullptr, wrongCodePageText(codePage).c_str(), kWrongCodePageCaption,
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return false;
}

int eventLoop() {
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) ui::dispatch(m);
    return 0;
}

}  // namespace

Program::Program(Hooks hooks)
    : hooks_(std::move(hooks)),
      registry_(std::make_unique<注册表类>()),
      web_(std::make_unique<HTTP类>(processPendingEvents)),
      ftp_(std::make_unique<net::FtpSession>()),
      forms_(std::make_unique<forms::RecordForms>(
          [this]() -> ui::MainWindow* { return main_ && main_->exists() ? main_.get() : nullptr; },
          forms::FormChecks{[this] { return figures_; }, [this](HWND owner) { editFigures(owner); }})),
      // A bar chosen lists its units in the main window.
      statistics_(std::make_unique<stats::Statistics>([this](const std::vector<std::int32_t>& numbers) {
          if (main_ && main_->exists()) main_->listUnits(numbers);
      })) {}

Program::~Program() { cleanup(); }

void Program::cleanup() {
    if (cleanedUp_) return;
    cleanedUp_ = true;
    registry_.reset();
    web_.reset();
    values.announcementAddress.clear();
    values.announcementAddress.shrink_to_fit();
    ftp_->close();  // the connection, then the root handle
    if (hooks_.cleanedUp) hooks_.cleanedUp();
}

void Program::editFigures(HWND owner) {
    const std::string file = ui::settingsFilePath();
    if (!checks_ui::runFiguresWindow(file, owner)) return;
    figures_ = checks_ui::loadFigures(file);
    if (main_ && main_->exists()) main_->setFigures(figures_);
    forms_->recheck();
}

bool Program::showLoginWindow() {
    login_ = std::make_unique<access_control::LoginWindow>(
        registry(),
        access_control::LoginWindow::Actions{[this] { return openMainWindow(); }, [](int code) { endProgram(code); }});
    if (!login_->create()) return false;
    ShowWindow(login_->hwnd(), SW_SHOW);
    UpdateWindow(login_->hwnd());
    return true;
}

bool Program::openMainWindow() {
    if (main_ && main_->exists()) {
        ui::bringToFront(main_->hwnd());
        return true;
    }
    // The database beside the program, unless the settings name another.
    const std::string databaseFile = ui::shell::runDirectory() + "\\Database1.mdb";
    const std::string connection =
        records::chosenConnection(ui::profileText(ui::settingsFilePath(), "db", "connect"), databaseFile);
    // A merge copies the office's file first; a database the settings name is not known to be one.
    const std::string officeFile = connection == records::connectionText(databaseFile) ? databaseFile : "";
    ui::MainWindow::Actions actions;
    actions.openAddForm = [this] { forms_->openAdd(); };
    actions.openEditForm = [this](const records::Unit& unit) { forms_->openEdit(unit); };
    actions.openPasswordWindow = [this](HWND owner) { access_control::runPasswordWindow(registry(), owner); };
    actions.openTransferWindow = [this](HWND owner) {
        // The upload copies the chosen file while the database lets go of its files.
        net::runTransferWindow(ftp(), owner, [this](const std::function<void()>& work) {
            if (main_ && main_->exists())
                main_->withDatabaseClosed(work);
            else
                work();
        });
    };
    actions.openAnnouncementWindow = [this](HWND owner) {
        net::runAnnouncementWindow(web(), values.announcementAddress, owner);
    };
    actions.checkForUpdate = [this] {
        net::checkForUpdate(web(), {[this] { return main_ && main_->exists(); }, [this](const std::string& text) {
                                              SetWindowTextA(main_->control(ui::MainWindow::kUpdateStatus), text.c_str());
                                          }});
    };
    actions.printUnit = [this](HWND owner, const records::Unit& unit) { printing::printUnit(unit, figures_, owner); };
    actions.openStatistics = [this](HWND owner, const stats::Units& units, const std::string& coverage) {
        statistics_->open(owner, {&units, coverage, figures_, base::kProgramHeading});
    };
    actions.editFigures = [this](HWND owner) { editFigures(owner); };
    figures_ = checks_ui::loadFigures(ui::settingsFilePath());
    actions.openMergeWindow = [this, officeFile](HWND owner) {
        merge_ui::Office office;
        office.db = &main_->database();
        office.databaseFile = officeFile;
        office.holdSaves = [this](const std::string& why) {
            if (main_ && main_->exists()) main_->holdSaves(why);
        };
        office.listAll = [this] {
            if (main_ && main_->exists()) main_->fullListing();
        };
        merge_ui::runMergeWindow(office, owner);
    };
    actions.sendPart = [](HWND owner, const units::RecordRows& listed) { merge_ui::sendPart(owner, listed); };
    main_ = std::make_unique<ui::MainWindow>(connection, std::move(actions));
    main_->setFigures(figures_);
    if (!main_->create()) return false;
    ShowWindow(main_->hwnd(), SW_SHOW);
    UpdateWindow(main_->hwnd());
    return true;
}

int runProgram(Program::Hooks hooks) {
    if (!textsReadRight()) return 1;
    OleScope ole;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);

    Program program(std::move(hooks));
    running = &program;
    program.values = SharedValues{};
    if (!program.showLoginWindow()) {
        ui::message("无法创建登陆窗口，程序将退出。", "出错了！", ui::kError);
        running = nullptr;
        return 1;
    }
    if (program.hooks().started) program.hooks().started(program);
    const int code = eventLoop();
    ui::Window::destroyAll();
    program.cleanup();
    running = nullptr;
    return code;
}

void endProgram(int exitCode) {
    ui::Window::destroyAll();
    if (running) running->cleanup();
    std::fflush(nullptr);
    ExitProcess(static_cast<UINT>(exitCode));
}

void fatalError(const char* text) {
    ui::message(text, "严重错误", ui::kError);
    std::fflush(nullptr);
    ExitProcess(static_cast<UINT>(-1));
}

}  // namespace app
