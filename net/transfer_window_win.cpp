#include "net/transfer_window.h"

#include <commctrl.h>
#include <shlobj.h>

#include "base/temporary_copy.h"
#include "net/ftp_session.h"
#include "ui/common/fonts.h"
#include "ui/common/message_box.h"
#include "ui/common/shell.h"

namespace net {

namespace {

using T = TransferWindow;

const char kClassName[] = "VoTransferWindow";
constexpr int kOuterWidth = 523, kOuterHeight = 252;
const char kRemoteDirectory[] = "wwwroot/";

constexpr DWORD kOneLine = SS_LEFTNOWORDWRAP;  // a caption wider than its place is cut, not broken

// Places inside the group box are relative to it.
const ui::ControlSpec kControls[] = {
    {T::kBanner, ui::Kind::TransparentLabel, "vo信息数据库网络模块", 27, 7, 464, 41, 0, SS_CENTER},
    {T::kServerGroup, ui::Kind::GroupBox, "FTP服务器配置", 89, 66, 341, 85},
    {T::kAddressCaption, ui::Kind::Label, "FTP_IP：", 17, 20, 46, 24, T::kServerGroup, kOneLine},
    {T::kAddress, ui::Kind::IpAddress, "", 66, 22, 104, 20, T::kServerGroup},
    {T::kFileNameCaption, ui::Kind::Label, "文件名：", 184, 19, 42, 24, T::kServerGroup, kOneLine},
    {T::kFileName, ui::Kind::Edit, "", 231, 21, 101, 20, T::kServerGroup},
    {T::kAccountCaption, ui::Kind::Label, "FTP帐号：", 10, 54, 56, 24, T::kServerGroup, kOneLine},
    {T::kAccount, ui::Kind::Edit, "", 65, 56, 100, 20, T::kServerGroup},
    {T::kPasswordCaption, ui::Kind::Label, "FTP密码：", 178, 54, 56, 24, T::kServerGroup, kOneLine},
    {T::kPassword, ui::Kind::Edit, "", 231, 56, 102, 20, T::kServerGroup},  // shown in clear
    {T::kUpload, ui::Kind::Button, "上传数据库", 147, 161, 112, 40},
    {T::kDownload, ui::Kind::Button, "下载数据库", 259, 161, 112, 40},
    {T::kPath, ui::Kind::Edit, "", 656, 104, 80, 20},
    {T::kResult, ui::Kind::Edit, "", -2, 207, 520, 20},
};

const char kIncompleteText[] = "FTP服务器配置没有添写！";
const char kIncompleteCaption[] = "请完善FTP服务器配置才可以上传下载：";
const char kNoDatabaseText[] = "请选择本软件目录中的 数据库文件.mdb 上传！";
const char kNoDatabaseCaption[] = "提示：";
const char kBadFileName[] = "文件名不能含有 \\ / : * ? \" < > | 或 ..，不能以 . 结尾，也不能是 CON、NUL、COM1 之类的设备名！";
const char kBadFileNameCaption[] = "请修改文件名：";
const char kLoginFailed[] = "服务器帐号密码不对..";
const char kUnreachable[] = "无法连接到服务器，请检查IP地址和网络！";
const char kUploaded[] = "数据库文件.mdb上传FTP服务器成功.";
const char kUploadFailed[] = "数据库文件上传失败.";
const char kDownloaded[] = "数据库.mdb文件下载到 vo软件的MDB目录成功.";
const char kDownloadFailed[] = "数据库文件下载失败.";
const char kConnecting[] = "正在连接FTP服务器，请稍候……（点“取消”或按 Esc 键可以取消）";
const char kUploading[] = "正在上传数据库文件，请稍候……（点“取消”或按 Esc 键可以取消）";
const char kDownloading[] = "正在下载数据库文件，请稍候……（点“取消”或按 Esc 键可以取消）";
const char kCancelled[] = "已取消。";
const char kCancel[] = "取消";

}  // namespace

// An upload or download under way: the button pressed cancels it, the other
// waits; both are as before once it is over (unless the window went).
class TransferWindow::Operation {
public:
    Operation(TransferWindow& w, int pressed) : w_(w), pressed_(pressed) {
        w_.busy_ = true;
        w_.cancelled_ = false;
        text_ = ui::windowText(w_.controls_[pressed_]);
        SetWindowTextA(w_.controls_[pressed_], kCancel);
        EnableWindow(w_.controls_[other()], FALSE);
    }
    ~Operation() {
        w_.busy_ = false;
        if (!w_.exists()) return;
        SetWindowTextA(w_.controls_[pressed_], text_.c_str());
        EnableWindow(w_.controls_[other()], TRUE);
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

private:
    int other() const { return pressed_ == kUpload ? kDownload : kUpload; }
    TransferWindow& w_;
    int pressed_;
    std::string text_;
};

TransferWindow::TransferWindow(FtpSession& ftp, FileWork aroundFiles) : ftp_(ftp), aroundFiles_(std::move(aroundFiles)) {}

TransferWindow::~TransferWindow() { destroy(); }

bool TransferWindow::create(HWND owner) {
    const POINT at = ui::centredOver(owner, kOuterWidth, kOuterHeight);
    const ui::WindowSpec shape{kClassName, "", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, at.x, at.y,
                               kOuterWidth, kOuterHeight, owner, nullptr};
    return createTopLevel(shape);
}

LRESULT TransferWindow::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE:
        if (!controls_.create(hwnd(), kControls)) return -1;
        SendMessageA(controls_[kBanner], WM_SETFONT, reinterpret_cast<WPARAM>(ui::boldFont(24)), FALSE);
        return 0;
    case WM_COMMAND:
        if (HIWORD(wp) == BN_CLICKED) onCommand(LOWORD(wp));
        return 0;
    default: return defaultProc(msg, wp, lp);
    }
}

void TransferWindow::onCommand(int id) {
    if (busy_) {
        // The button pressed is the cancel now; Esc cancels too.
        if (id == kUpload || id == kDownload || id == IDCANCEL) cancelled_ = true;
        return;
    }
    if (id == kUpload) upload();
    if (id == kDownload) download();
    if (id == IDCANCEL) destroy();  // Esc
}

bool TransferWindow::readInputs(TransferInputs& in) {
    DWORD address = 0;
    const int filled = static_cast<int>(SendMessageA(controls_[kAddress], IPM_GETADDRESS, 0,
                                                     reinterpret_cast<LPARAM>(&address)));
    in.address = dottedAddress(filled, address);
    in.account = ui::windowText(controls_[kAccount]);
    in.password = ui::windowText(controls_[kPassword]);
    in.fileName = ui::windowText(controls_[kFileName]);
    if (!inputsComplete(in)) {
        ui::message(kIncompleteText, kIncompleteCaption, ui::kPlain);
        return false;
    }
    // Before anything is chosen, sent or written: the name must not lead out of its folder.
    if (!fileNameAllowed(in.fileName)) {
        ui::message(kBadFileName, kBadFileNameCaption, ui::kPlain);
        return false;
    }
    return true;
}

bool TransferWindow::stillWaiting() { return ui::pumpPending() && exists() && !cancelled_; }

bool TransferWindow::connect(const TransferInputs& in) {
    setResult(kConnecting);
    const auto meanwhile = [this] { return stillWaiting(); };
    switch (ftp_.connect(in.address, in.account, in.password, meanwhile)) {
    case ConnectOutcome::Connected: break;
    case ConnectOutcome::Rejected: finish(kLoginFailed); return false;
    case ConnectOutcome::Unreachable: finish(kUnreachable); return false;
    }
    // A server without the folder takes the file where the login starts.
    ftp_.changeDirectory(kRemoteDirectory, meanwhile);
    if (!exists() || cancelled_) {
        finish(kCancelled);
        return false;
    }
    return true;
}

void TransferWindow::setResult(const char* text) { SetWindowTextA(controls_[kResult], text); }

void TransferWindow::finish(const char* text) {
    if (exists()) setResult(cancelled_ ? kCancelled : text);
}

std::shared_ptr<base::TemporaryCopy> TransferWindow::copyForUpload(const std::string& path) {
    auto copy = std::make_shared<base::TemporaryCopy>();
    bool taken = false;
    const auto take = [&] { taken = copy->take(path); };
    if (aroundFiles_)
        aroundFiles_(take);
    else
        take();
    return taken ? copy : nullptr;
}

void TransferWindow::upload() {
    TransferInputs in;
    if (!readInputs(in)) return;
    const std::string chosen = ui::shell::browseForPath(GetActiveWindow(), " ", BIF_EDITBOX | BIF_BROWSEINCLUDEFILES);
    SetWindowTextA(controls_[kPath], chosen.c_str());
    const std::string path = ui::windowText(controls_[kPath]);
    if (path.empty() || !uploadPathAccepted(path)) {
        ui::message(kNoDatabaseText, kNoDatabaseCaption, ui::kPlain);
        return;
    }
    Operation operation(*this, kUpload);
    if (!connect(in)) return;
    const auto copy = copyForUpload(path);
    if (!copy) {
        finish(kUploadFailed);
        return;
    }
    setResult(kUploading);
    const bool ok = ftp_.put(copy->path(), remoteFileName(in.fileName), [this] { return stillWaiting(); }, copy);
    finish(ok ? kUploaded : kUploadFailed);
}

void TransferWindow::download() {
    TransferInputs in;
    if (!readInputs(in)) return;
    Operation operation(*this, kDownload);
    if (!connect(in)) return;
    setResult(kDownloading);
    const bool ok = ftp_.get(remoteFileName(in.fileName), downloadTarget(ui::shell::runDirectory(), in.fileName),
                             [this] { return stillWaiting(); });
    finish(ok ? kDownloaded : kDownloadFailed);
}

void runTransferWindow(FtpSession& ftp, HWND owner, TransferWindow::FileWork aroundFiles) {
    ui::runModalOnce<TransferWindow>(owner, ftp, std::move(aroundFiles));
}

}  // namespace net
