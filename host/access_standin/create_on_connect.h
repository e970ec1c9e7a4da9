/* Creating the database file from a connection request (Wine only, see
 * create_on_connect.c). */
#ifndef ACCESS_STANDIN_CREATE_ON_CONNECT_H
#define ACCESS_STANDIN_CREATE_ON_CONNECT_H

#include "standin.h"

/* Connection keyword whose value is a CREATE_DB= value: the file is made
 * first, then opened (as DBQ, unless the string names one). */
#define VO_CREATE_DB_KEYWORD "StandinCreateDB"

/* Makes the file CREATE_DB names; on success sets *DBQ to its path when
 * *DBQ is NULL and returns 1, else puts the reason on DBC and returns 0. */
int vo_create_on_connect(SQLHDBC dbc, const char *create_db, char **dbq);

/* From setup.c: ConfigDSN's CREATE_DB, and the reason of its last failure
 * on this thread. */
BOOL vo_create_database(const char *create_db);
const char *vo_setup_last_error(void);

#endif
