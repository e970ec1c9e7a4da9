/*
 * SQLite's busy wait, limited by the time-outs the client set: the login
 * time-out while connecting, the statement's query time-out while it runs.
 */
#ifndef ACCESS_STANDIN_WAIT_H
#define ACCESS_STANDIN_WAIT_H

#include "registry.h"

/* The real driver's own limit, kept when the client sets none. */
#define VO_DEFAULT_WAIT_MS 100000L
/* Its longest, which stands for "no time-out" (0 seconds). */
#define VO_LONGEST_WAIT_MS 1000000L

/* A time-out in seconds (or VO_UNSET) as a wait limit in milliseconds. */
long vo_limit_ms(long timeout_seconds);

/* Puts the stand-in's busy handler on C's SQLite connection. */
void vo_wait_install(struct vo_conn *c);

/*
 * Brackets one ODBC call: every busy wait inside gives up once LIMIT_MS
 * have passed since vo_wait_arm.  Outside a bracket a wait gets the
 * connection's default limit.
 */
void vo_wait_arm(struct vo_conn *c, long limit_ms);
void vo_wait_disarm(struct vo_conn *c);
/* The same for a call that began at START_MS (vo_now_ms). */
void vo_wait_arm_from(struct vo_conn *c, long limit_ms, long long start_ms);
long long vo_now_ms(void);

/* The same for a statement handle, with its query time-out. */
void vo_stmt_enter(SQLHSTMT stmt);
void vo_stmt_leave(SQLHSTMT stmt);

#endif
