#include "records/database_file.h"

#include "records/odbc.h"
#include <odbcinst.h>

#include "records/sql_text.h"

namespace records {

bool MadeDatabaseFile::driverMissing() const {
    return firstCode == ODBC_ERROR_COMPONENT_NOT_FOUND || firstCode == ODBC_ERROR_LOAD_LIB_FAILED;
}

MadeDatabaseFile makeDatabaseFile(const std::string& path) {
    MadeDatabaseFile out;
    out.made = SQLConfigDataSource(nullptr, ODBC_ADD_DSN, kAccessDriver, createDatabaseAttributes(path).c_str());
    if (out.made) return out;
    for (WORD i = 1; i <= 8; ++i) {
        DWORD code = 0;
        char text[SQL_MAX_MESSAGE_LENGTH] = "";
        WORD len = 0;
        const RETCODE rc = SQLInstallerError(i, &code, text, sizeof text, &len);
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) break;
        if (i == 1) out.firstCode = code;
        if (!out.reasons.empty()) out.reasons += "; ";
        out.reasons += text[0] ? std::string(text) : "error " + std::to_string(code);
    }
    return out;
}

}  // namespace records
