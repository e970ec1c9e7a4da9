#include "merge/backup.h"

#include <cstdio>

namespace merge {

namespace {

constexpr int kAttempts = 50;

}  // namespace

std::string backupPath(const std::string& databasePath, const std::tm& now, int attempt) {
    const std::string folder = folderOf(databasePath);
    std::string name = folder.empty() ? databasePath : databasePath.substr(folder.size() + 1);
    std::string extension;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) {
        extension = name.substr(dot);
        name.resize(dot);
    }
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                  now.tm_hour, now.tm_min, now.tm_sec);
    name += std::string("-合并前备份-") + stamp;
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return (folder.empty() ? std::string() : folder + separatorOf(databasePath)) + name + extension;
}

BackupOutcome backUp(records::Connection& office, const std::string& databasePath, Files& files, const std::tm& now) {
    BackupOutcome out;
    out.reopened = office.closedFor([&] {
        for (int attempt = 1; attempt <= kAttempts && !out.made; ++attempt) {
            out.path = backupPath(databasePath, now, attempt);
            if (files.facts(out.path).exists) continue;
            out.made = files.copy(databasePath, out.path);
            if (!out.made) break;
        }
    });
    return out;
}

}  // namespace merge
