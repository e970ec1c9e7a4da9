// The transfer window: uploads a database file to an FTP server or
// downloads one into the MDB folder beside the program.
#pragma once

#include <string>

#include "net/transfer_inputs.h"
#include "ui/common/controls.h"
#include "ui/common/window.h"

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

    // `ftp` is the program's connection state, which outlives the window.
    explicit TransferWindow(FtpSession& ftp);
    ~TransferWindow() override;
    // Created hidden, centred over `owner`; ui::runModal() shows and runs it.
    bool create(HWND owner);
    HWND control(int id) const { return controls_[id]; }

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void onCommand(int id);
    void upload();
    void download();
    // The inputs when complete and the file name allowed; otherwise the message, and false.
    bool readInputs(TransferInputs& in);
    // Connects for an operation; on failure the result line tells why.
    bool connect(const TransferInputs& in);
    void setResult(const char* text);

    FtpSession& ftp_;
    ui::Controls controls_;
};

// What the main window's transfer button does: runs the window modally over
// `owner`, or brings the open one to the front.
void runTransferWindow(FtpSession& ftp, HWND owner);

}  // namespace net
