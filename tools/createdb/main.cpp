// vo-createdb: makes the program's empty database, Database1.mdb, in a folder
// (by default its own, the run directory it is installed in), the way the
// Access driver makes one: SQLConfigDataSource with CREATE_DBV4 (a Jet 4.0
// file), then the unit table through the program's own connection. The installer runs it; a user
// may run it again after moving the database away.
//   vo-createdb [FOLDER]
// Prints one line saying what happened, in Chinese, for the installer to show.
// Exit codes: 0 made, 1 failed, 2 wrong use, 3 a database is there already.
#include <windows.h>

#include <odbcinst.h>

#include <cstdio>
#include <string>

#include "base/gbk.h"
#include "records/connection.h"
#include "records/database_file.h"
#include "records/result.h"
#include "records/sql_text.h"

namespace {

using records::kAccessDriver;
const char kFileName[] = "Database1.mdb";

enum Exit { kMade = 0, kFailed = 1, kUsage = 2, kExists = 3 };

// Started from Explorer, the tool has a console window of its own, which
// would close with it before anybody could read the line.
bool ownConsoleWindow() {
    DWORD processes[2];
    return GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR &&
           GetConsoleProcessList(processes, 2) == 1;
}

int say(int code, const std::string& text) {
    std::fputs((text + "\n").c_str(), stdout);
    if (ownConsoleWindow()) {
        std::fputs("按回车键关闭。\n", stdout);
        std::fflush(stdout);
        std::getchar();
    }
    std::fflush(stdout);
    return code;
}

// The folder as a full path without a trailing backslash (a backslash that
// is the second byte of a GBK character is not one).
std::string fullFolder(const std::string& folder) {
    char full[MAX_PATH * 2];
    const DWORD n = GetFullPathNameA(folder.c_str(), sizeof full, full, nullptr);
    std::string path = n > 0 && n < sizeof full ? std::string(full, n) : folder;
    while (path.size() > 3 && base::gbkFindLast(path, '\\') == path.size() - 1) path.pop_back();
    return path;
}

std::string ownFolder() {
    char exe[MAX_PATH * 2];
    const DWORD n = GetModuleFileNameA(nullptr, exe, sizeof exe);
    const std::string path(exe, n < sizeof exe ? n : 0);
    const auto slash = base::gbkFindLast(path, '\\');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool driverInstalled() {
    char names[16384];
    WORD used = 0;
    if (!SQLGetInstalledDrivers(names, sizeof names, &used)) return true;  // cannot tell: let the call say
    for (const char* n = names; *n; n += lstrlenA(n) + 1)
        if (lstrcmpiA(n, kAccessDriver) == 0) return true;
    return false;
}

std::string missingDriver() {
    return std::string("没有找到 32 位的 Access 数据库驱动程序“") + kAccessDriver +
           "”，无法建立数据库。这个驱动程序随 Windows 提供；请在“ODBC 数据源(32 位)”的“驱动程序”一页查看它是否存在，"
           "装好后再运行安装程序或 vo-createdb.exe。";
}

bool createFile(const std::string& path, std::string* why) {
    const records::MadeDatabaseFile made = records::makeDatabaseFile(path);
    if (made.made) return true;
    const std::string reasons = made.reasons.empty() ? "" : "（" + made.reasons + "）";
    if (made.driverMissing()) {
        *why = missingDriver() + reasons;
    } else {
        *why = "Access 数据库驱动程序没能建立数据库文件 " + path + (reasons.empty() ? "。" : reasons + "。");
    }
    return false;
}

bool fileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool isFolder(const std::string& path) {
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// The unit table, made and read back through the connection the program uses.
bool createTable(const std::string& path) {
    records::Connection db;
    return db.open(path) && db.execute(records::tableDefinition()) &&
           records::Result(db, records::listingStatement()).ran();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && !argv[1][0]))
        return say(kUsage, "用法：vo-createdb [文件夹]  （在文件夹中建立空的数据库 Database1.mdb；不给文件夹时用程序所在的文件夹）");
    const std::string folder = fullFolder(argc == 2 ? argv[1] : ownFolder());
    const bool root = base::gbkFindLast(folder, '\\') == folder.size() - 1;  // a drive of its own, "D:" and a backslash
    const std::string path = folder + (root ? "" : "\\") + kFileName;
    if (!isFolder(folder)) return say(kFailed, "文件夹不存在：" + folder);
    if (fileExists(path)) return say(kExists, "数据库文件已经存在，没有改动它：" + path);
    if (!driverInstalled()) return say(kFailed, missingDriver());
    std::string why;
    if (!createFile(path, &why)) return say(kFailed, why);
    if (!createTable(path)) {
        // Half a database would only fail later, in the program: leave none.
        DeleteFileA(path.c_str());
        return say(kFailed, "数据库文件已建立，但没能在其中建立数据表“单位信息”，已将它删除：" + path);
    }
    return say(kMade, "已建立数据库：" + path);
}
