#include "ui/common/save_file.h"

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "base/file_replacement.h"
#include "base/scoped.h"
#include "ui/common/message_box.h"
#include "ui/common/shell.h"

namespace ui {

namespace {

// The system's own words for the last error.
std::string failure(const char* what) {
    const DWORD code = GetLastError();
    char text[512] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                             sizeof text, nullptr);
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' ')) --n;
    return std::string(what) + "\r\n" + (n ? std::string(text, n) : "错误代码 " + std::to_string(code));
}

std::string documentsFolder() {
    char path[MAX_PATH] = {};
    return SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)) ? path : "";
}

}  // namespace

std::string askCsvPath(HWND owner, const std::string& fileName, const char* caption) {
    std::vector<char> file(32768, '\0');
    fileName.copy(file.data(), file.size() - 1);
    const std::string folder = documentsFolder();
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = "CSV 文件 (*.csv)\0*.csv\0所有文件 (*.*)\0*.*\0";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = caption;
    dialog.lpstrDefExt = "csv";
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (shell::saveFileName(&dialog)) return file.data();
    if (CommDlgExtendedError() != 0) message("导出失败：无法打开保存文件的对话框。", caption, kError);
    return {};
}

std::string writeWholeFile(const std::string& path, const std::function<bool(const PieceWriter&)>& produce) {
    base::FileReplacement replacement(path);
    if (!replacement.ready()) return failure("无法在所选的文件夹中建立文件。");
    {
        base::ScopedFile file(CreateFileA(replacement.temporaryPath().c_str(), GENERIC_WRITE, 0, nullptr,
                                          TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return failure("无法在所选的文件夹中建立文件。");
        const bool written = produce([&](std::string_view piece) {
            DWORD done = 0;
            return WriteFile(file.get(), piece.data(), static_cast<DWORD>(piece.size()), &done, nullptr) &&
                   done == piece.size();
        });
        if (!written) return failure("写入文件时出错。");
    }
    if (!replacement.commit()) return failure("无法替换所选的文件。");
    return {};
}

}  // namespace ui
