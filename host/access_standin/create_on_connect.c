/*
 * Creating the database file from a connection request.
 *
 * Under Wine a Windows program's SQLConfigDataSource is Wine's own: it loads
 * the driver's setup library named in the Wine registry as a Windows DLL and
 * never reaches this (Linux) library's ConfigDSN.  The small Windows-side
 * setup library in host/win_setup/ therefore passes CREATE_DB on through
 * ODBC, as the value of a connection keyword only this stand-in knows; the
 * connection then opens the new file.  On Windows the real driver's own
 * setup does all this, and nobody sends the keyword.
 */
#include "create_on_connect.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "connstr.h"

int vo_create_on_connect(SQLHDBC dbc, const char *create_db, char **dbq)
{
    enum vo_file_format format = VO_FORMAT_OLDER;
    if (strncasecmp(create_db, "CREATE_DBV4=", 12) == 0) {
        create_db += 12;
        format = VO_FORMAT_JET4;
    } else if (strncasecmp(create_db, "CREATE_DB=", 10) == 0) {
        create_db += 10;
    }
    if (!vo_create_database(create_db, format)) {
        vo_diag_set(dbc, "HY000", "%s", vo_setup_last_error());
        return 0;
    }
    if (*dbq)
        return 1;
    *dbq = vo_create_db_path(create_db);
    if (!*dbq) {
        vo_diag_set(dbc, "HY001", "out of memory");
        return 0;
    }
    return 1;
}
