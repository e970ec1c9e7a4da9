#include "net/transfer_window.h"

#include <commctrl.h>
#include <shlobj.h>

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

}  // namespace

TransferWindow::TransferWindow(FtpSession& ftp) : ftp_(ftp) {}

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
    if (id == kUpload) upload();
    if (id == kDownload) download();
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

bool TransferWindow::connect(const TransferInputs& in) {
    switch (ftp_.connect(in.address, in.account, in.password)) {
    case ConnectOutcome::Connected: return true;
    case ConnectOutcome::Rejected: setResult(kLoginFailed); return false;
    case ConnectOutcome::Unreachable: setResult(kUnreachable); return false;
    }
    return false;
}

void TransferWindow::setResult(const char* text) { SetWindowTextA(controls_[kResult], text); }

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
    if (!connect(in)) return;
    ftp_.changeDirectory(kRemoteDirectory);  // a server without it takes the file where the login starts
    setResult(ftp_.put(path, remoteFileName(in.fileName)) ? kUploaded : kUploadFailed);
}

void TransferWindow::download() {
    TransferInputs in;
    if (!readInputs(in)) return;
    if (!connect(in)) return;
    ftp_.changeDirectory(kRemoteDirectory);
    setResult(ftp_.get(remoteFileName(in.fileName), downloadTarget(ui::shell::runDirectory(), in.fileName))
                  ? kDownloaded
                  : kDownloadFailed);
}

void runTransferWindow(FtpSession& ftp, HWND owner) {
    ui::runModalOnce<TransferWindow>(owner, ftp);
}

}  // namespace net
