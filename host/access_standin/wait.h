/*
 * SQLite's busy wait on a database another program holds locked.  The
 * Access driver has no time-out options (it refuses SQL_LOGIN_TIMEOUT and
 * SQL_QUERY_TIMEOUT), so every call waits the stand-in's own fixed time and
 * then fails, instead of the real driver's 100 s.
 */
#ifndef ACCESS_STANDIN_WAIT_H
#define ACCESS_STANDIN_WAIT_H

#include "registry.h"

/* How long one ODBC call waits for a lock. */
#define VO_LOCK_WAIT_MS 15000L

/* Puts the stand-in's busy handler on C's SQLite connection. */
void vo_wait_install(struct vo_conn *c);

/*
 * Brackets one ODBC call: every busy wait inside gives up once
 * VO_LOCK_WAIT_MS have passed since the call first waited.  Outside a
 * bracket each wait gets that time of its own.
 */
void vo_wait_arm(struct vo_conn *c);
void vo_wait_disarm(struct vo_conn *c);
/* The same from START_MS (vo_now_ms) on, for a call that began then. */
void vo_wait_arm_from(struct vo_conn *c, long long start_ms);
long long vo_now_ms(void);

/* The same for a call on a statement handle, which also starts the call
 * without a diagnostic of the stand-in's own.  Enter gives the statement's
 * record (NULL for a handle the stand-in does not know); leave gives back
 * RET, the call's result. */
struct vo_stmt *vo_stmt_enter(SQLHSTMT stmt);
SQLRETURN vo_stmt_leave(struct vo_stmt *s, SQLRETURN ret);

#endif
