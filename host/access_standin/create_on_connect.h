/* Creating the database file from a connection request (Wine only, see
 * create_on_connect.c). */
#ifndef ACCESS_STANDIN_CREATE_ON_CONNECT_H
#define ACCESS_STANDIN_CREATE_ON_CONNECT_H

#include "standin.h"

/* Connection keyword whose value is a CREATE_DB= value, or a whole
 * CREATE_DB= or CREATE_DBV4= attribute: the file is made first, then
 * opened (as DBQ, unless the string names one). */
#define VO_CREATE_DB_KEYWORD "StandinCreateDB"

/* Makes the file the value names; on success sets *DBQ to its path when
 * *DBQ is NULL and returns 1, else puts the reason on DBC and returns 0. */
int vo_create_on_connect(SQLHDBC dbc, const char *create_db, char **dbq);

/* The file formats a new database can have.  CREATE_DB leaves the format to
 * the driver, which may make one older than Jet 4.0; the stand-in takes
 * that reading and marks such a file (PRAGMA user_version), on which
 * "select @@IDENTITY" is refused.  A file without the mark is Jet 4.0. */
enum vo_file_format { VO_FORMAT_OLDER = 3, VO_FORMAT_JET4 = 0 };

/* From setup.c: ConfigDSN's CREATE_DB or CREATE_DBV4 (FORMAT), and the
 * reason of its last failure on this thread. */
BOOL vo_create_database(const char *create_db, enum vo_file_format format);
const char *vo_setup_last_error(void);

#endif
