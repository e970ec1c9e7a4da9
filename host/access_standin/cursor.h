/*
 * Read-only static cursors served by the stand-in itself.
 *
 * The real driver answers a static cursor by copying the whole result into
 * strings before it returns the first row.  When the client asks for a
 * read-only static cursor on a plain SELECT (its '?' parameters bound as
 * character values), the stand-in instead steps the statement, with the
 * parameters' values of the run, on the real driver's own SQLite connection
 * (same transaction, same locks) as the client fetches, and hands out every
 * value exactly as the real driver would: the same text forms, conversions,
 * truncation, row-set and scrolling rules.  The real driver still prepares the
 * statement, so column descriptions come from it unchanged.
 *
 * A static cursor shows the rows as they were when it opened.  Before
 * anything on the same connection may change them (a write, the end of a
 * transaction), every result still being read is read to its end into
 * memory; while any is read, a pinned statement keeps the snapshot, so
 * scrolling back re-reads the same rows.
 */
#ifndef ACCESS_STANDIN_CURSOR_H
#define ACCESS_STANDIN_CURSOR_H

#include "registry.h"

/* vo_cursor_open's answer when the statement is better left to the real driver. */
#define VO_DECLINED ((SQLRETURN)-1000)

/* Driver-specific statement attribute (read-only): 1 while the stand-in
 * itself serves the statement's result, else 0. */
#define VO_ATTR_SERVED_BY_STANDIN (SQL_DRIVER_STMT_ATTR_BASE + 0x3656)

/* Executes SQL for S if the stand-in can serve it; REAL_PREPARED tells
 * that the real driver has it prepared already. */
SQLRETURN vo_cursor_open(struct vo_stmt *s, const char *sql, size_t len, int real_prepared);
void vo_cursor_close(struct vo_stmt *s);

/* SQLFetch/SQLFetchScroll, or SQLExtendedFetch when EXTENDED (with its
 * ROWCOUNT and ROWSTATUS arguments). */
SQLRETURN vo_cursor_fetch(struct vo_stmt *s, SQLSMALLINT orientation, SQLLEN offset,
                          int extended, SQLULEN *rowcount, SQLUSMALLINT *rowstatus);
SQLRETURN vo_cursor_get_data(struct vo_stmt *s, SQLUSMALLINT col, SQLSMALLINT type,
                             SQLPOINTER value, SQLLEN len, SQLLEN *lenp);
SQLRETURN vo_cursor_set_pos(struct vo_stmt *s, SQLSETPOSIROW row, SQLUSMALLINT operation);

/* Whether SQL, run through the real driver on C, could change what C's
 * results show (conservatively: anything but a read-only statement). */
int vo_sql_may_write(struct vo_conn *c, const SQLCHAR *sql, SQLINTEGER len);
/* Reads every result C still streams to its end, before a change. */
void vo_conn_settle(struct vo_conn *c);
/* Ends every result of C the stand-in serves (before it disconnects). */
void vo_conn_close_cursors(struct vo_conn *c);
/* Closes the cursor of every statement of C, the real driver's too, as the
 * end of a transaction does; and so for every connection of ENV. */
void vo_conn_end_results(struct vo_conn *c);
void vo_env_end_results(SQLHENV env);

#endif
