// The copy of the office's Access database made before a merge changes it,
// named with the date and time, beside it in the program's folder.
#pragma once

#include <ctime>
#include <string>

#include "merge/files.h"
#include "records/connection.h"

namespace merge {

struct BackupOutcome {
    bool made = false;     // the copy is at `path`
    std::string path;      // where it is (made), or was to be
    // False: the connection could not be taken up again (it is lost until
    // its next statement connects), or a transaction was open (no copy).
    bool reopened = true;
};

// The copy's path: the database file's name with "合并前备份" and the date
// and time, such as "Database1-合并前备份-20250131-142530.mdb"; an `attempt`
// past the first adds "-2", "-3", ... for a name already taken.
std::string backupPath(const std::string& databasePath, const std::tm& now, int attempt = 1);

// Copies the file `databasePath` of the connection `office` while the
// connection lets go of the database (Connection::closedFor: a handle of the
// file opened and closed by this process while the driver holds its locks
// could cost the connection those locks, and the driver puts every commit
// into the file as it lets go); whoever reads rows from it stops first.
BackupOutcome backUp(records::Connection& office, const std::string& databasePath, Files& files, const std::tm& now);

}  // namespace merge
