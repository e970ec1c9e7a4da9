// Making an empty Access database file through the Access driver's setup
// (SQLConfigDataSource with CREATE_DBV4), and the driver's reasons when it
// cannot. Used by the database tool the installer runs and by the part of
// the units written for a colleague.
#pragma once

#include <string>

namespace records {

struct MadeDatabaseFile {
    bool made = false;
    // The installer's first error code (ODBC_ERROR_*; 0 when none was given)
    // and every reason the driver gave, joined by "; " (often in English).
    unsigned long firstCode = 0;
    std::string reasons;
    // The driver is not installed, or its setup library did not load.
    bool driverMissing() const;
};

// Asks the Access driver to make an empty database file at `path`; it never
// replaces a file that is there.
MadeDatabaseFile makeDatabaseFile(const std::string& path);

}  // namespace records
