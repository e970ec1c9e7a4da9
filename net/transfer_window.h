// The transfer window: uploads a database file to an FTP server or
// downloads one into the MDB folder beside the program.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "net/transfer_inputs.h"
#include "ui/common/controls.h"
#include "ui/common/window.h"

namespace base {
class TemporaryCopy;
}

namespace net {

class FtpSession;

class TransferWindow : public ui::SingleWindow<TransferWindow> {
public:
    enum Id {
        kBanner = 101,
        kServerGroup,
        kAddressCaption,
        kAddress,
        kFileNameCaption,
        kFileName,
        kAccountCaption,
        kAccount,
        kPasswordCaption,
        kPassword,
        kUpload,
        kDownload,
        kPath,    // the path chosen for upload, out of sight
        kResult,
    };

    // Runs a piece of work on files while the program's database lets go of
    // its own (MainWindow::withDatabaseClosed); empty: the work just runs.
    using FileWork = std::function<void(const std::function<void()>& work)>;

    // `ftp` is the program's connection state, which outlives the window.
    explicit TransferWindow(FtpSession& ftp, FileWork aroundFiles = {});
    ~TransferWindow() override;
    // Created hidden, centred over `owner`; ui::runModal() shows and runs it.
    bool create(HWND owner);
    HWND control(int id) const { return controls_[id]; }
    // Whether an upload or download is under way.
    bool busy() const { return busy_; }

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    class Operation;

    void onCommand(int id);
    void upload();
    void download();
    // The inputs when complete and the file name allowed; otherwise the message, and false.
    bool readInputs(TransferInputs& in);
    // Connects and changes into the remote folder; otherwise the result line tells why.
    bool connect(const TransferInputs& in);
    // The chosen file as a copy made while the program's database lets go of
    // its files: the upload reads the copy, never a file the database holds.
    // None when it cannot be copied.
    std::shared_ptr<base::TemporaryCopy> copyForUpload(const std::string& path);
    // While an operation waits: the window works; false once the user gave it up.
    bool stillWaiting();
    void setResult(const char* text);
    // The outcome of an operation, unless the user gave it up or closed the window.
    void finish(const char* text);

    FtpSession& ftp_;
    FileWork aroundFiles_;
    ui::Controls controls_;
    bool busy_ = false;
    bool cancelled_ = false;
};

// What the main window's transfer button does: runs the window modally over
// `owner`, or brings the open one to the front.
void runTransferWindow(FtpSession& ftp, HWND owner, TransferWindow::FileWork aroundFiles = {});

}  // namespace net
