#include "ui/merge/file_dialogs.h"

#include <commdlg.h>

#include <vector>

#include "ui/common/message_box.h"
#include "ui/common/shell.h"

namespace merge_ui {

namespace {

const char kFilter[] = "数据库文件 (*.mdb)\0*.mdb\0所有文件 (*.*)\0*.*\0";
const char kOpenTitle[] = "选择要合并的数据库文件";
const char kSaveTitle[] = "将所列单位另存为数据库文件";
const char kNoDialog[] = "无法打开选择文件的对话框。";
const char kExists[] = "这个文件已经存在。新的数据库文件不会替换已有的文件，请换一个文件名：\r\n";

bool isFolder(const std::string& path) {
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool isFile(const std::string& path) {
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Runs the open or the save dialog on `file` (holding the proposed name);
// false when cancelled, or when it could not open (said so under `title`).
bool ask(HWND owner, std::vector<char>& file, bool save, const char* title) {
    const std::string folder = exchangeFolder();
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kFilter;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.c_str();
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = "mdb";
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                   (save ? 0 : OFN_FILEMUSTEXIST);
    if (save ? ui::shell::saveFileName(&dialog) : ui::shell::openFileName(&dialog)) return true;
    if (CommDlgExtendedError() != 0) ui::message(kNoDialog, title, ui::kError);
    return false;
}

}  // namespace

std::string exchangeFolder() {
    const std::string run = ui::shell::runDirectory(), mdb = run + "\\MDB";
    return isFolder(mdb) ? mdb : run;
}

std::string askExchangeFile(HWND owner) {
    std::vector<char> file(32768, '\0');
    return ask(owner, file, false, kOpenTitle) ? std::string(file.data()) : std::string();
}

std::string askPartPath(HWND owner, const std::string& fileName) {
    std::vector<char> file(32768, '\0');
    fileName.copy(file.data(), file.size() - 1);
    for (;;) {
        if (!ask(owner, file, true, kSaveTitle)) return {};
        const std::string path = file.data();
        if (!isFile(path)) return path;
        ui::message((kExists + path).c_str(), kSaveTitle, ui::kWarning);
    }
}

}  // namespace merge_ui
