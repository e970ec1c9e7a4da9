/*
 * The snapshot of a served cursor: a static cursor shows the rows as they
 * were when it opened.  While results stream, a pinned read keeps SQLite's
 * snapshot; before anything on the same connection may change the rows,
 * every result still streaming is read to its end into memory.
 */
#include <limits.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "cursor_rows.h"
#include "params.h"
#include "sqlite_link.h"
#include "standin.h"

/* Keeps C's snapshot while its results stream: an open read of the schema
 * holds the read transaction even when a result has run to its end. */
void vo_pin(struct vo_conn *c)
{
    sqlite3_stmt *p = NULL;
    if (c->pin || sqlite3_prepare_v2(c->db, "SELECT 1 FROM sqlite_master", -1, &p, NULL) != SQLITE_OK)
        return;
    if (sqlite3_step(p) == SQLITE_ROW)
        c->pin = p;
    else
        sqlite3_finalize(p);
}

void vo_stream_ended(struct vo_conn *c)
{
    if (--c->streaming == 0 && c->pin) {
        sqlite3_finalize(c->pin);
        c->pin = NULL;
    }
}


/* One row of ST in the real driver's text forms, as a kept row. */
static char *keep_row(sqlite3_stmt *st, int ncols, char **hexbuf, size_t *hexcap)
{
    size_t size = (size_t)ncols * sizeof(uint32_t);
    for (int i = 0; i < ncols; i++) {
        int t = sqlite3_column_type(st, i);
        if (t == SQLITE_BLOB)
            size += (size_t)sqlite3_column_bytes(st, i) * 2 + 4;
        else if (t != SQLITE_NULL)
            size += strlen((const char *)sqlite3_column_text(st, i)) + 1;
    }
    char *row = malloc(size);
    if (!row)
        return NULL;
    size_t used = (size_t)ncols * sizeof(uint32_t);
    for (int i = 0; i < ncols; i++) {
        /* The type again: text was asked for already, which keeps it. */
        int t = sqlite3_column_type(st, i);
        const char *v = t == SQLITE_NULL ? NULL
                      : t == SQLITE_BLOB ? vo_blob_text(sqlite3_column_value(st, i), hexbuf, hexcap)
                      : (const char *)sqlite3_column_text(st, i);
        uint32_t off = v ? (uint32_t)used : UINT32_MAX;
        memcpy(row + (size_t)i * sizeof off, &off, sizeof off);
        if (v) {
            size_t l = strlen(v) + 1;
            memcpy(row + used, v, l);
            used += l;
        }
    }
    return row;
}

/* Reads the whole result once more, from the start, into memory; the
 * stream it replaces keeps the snapshot meanwhile. */
static int keep_rows(struct vo_cursor *cur)
{
    struct vo_conn *c = cur->owner->conn;
    sqlite3_stmt *again = NULL;
    char **rows = NULL, *hexbuf = NULL;
    size_t hexcap = 0;
    long n = 0, cap = 0;
    int rc = sqlite3_prepare_v2(c->db, cur->sql, (int)cur->sql_len, &again, NULL);
    if (rc == SQLITE_OK)
        rc = vo_values_bind(&cur->values, again);

    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(again)) != SQLITE_ROW)
            break;
        if (n == cap) {
            char **grown = realloc(rows, sizeof *rows * (size_t)(cap = cap ? cap * 2 : 64));
            if (!grown) {
                rc = SQLITE_NOMEM;
                break;
            }
            rows = grown;
        }
        if (!(rows[n] = keep_row(again, cur->ncols, &hexbuf, &hexcap))) {
            rc = SQLITE_NOMEM;
            break;
        }
        n++;
    }
    free(hexbuf);
    sqlite3_finalize(again);
    if (rc != SQLITE_DONE) {
        while (n > 0)
            free(rows[--n]);
        free(rows);
        return 0;
    }
    sqlite3_finalize(cur->st);
    sqlite3_finalize(cur->stream[1].st);
    cur->st = cur->stream[0].st = cur->stream[1].st = NULL;
    cur->kept = rows;
    cur->total = n;
    cur->at = -1;
    vo_stream_ended(c);
    return 1;
}

void vo_conn_settle(struct vo_conn *c)
{
    if (!c || !c->streaming)
        return;
    for (struct vo_stmt *s = c->stmts; s; s = s->conn_next)
        if (s->cur && s->cur->st && !keep_rows(s->cur)) {
            /* Out of memory or a failing file: the result ends here. */
            vo_cursor_close(s);
        }
}

void vo_conn_close_cursors(struct vo_conn *c)
{
    for (struct vo_stmt *s = c->stmts; s; s = s->conn_next)
        vo_cursor_close(s);
    if (c->pin) {
        sqlite3_finalize(c->pin);
        c->pin = NULL;
    }
    c->streaming = 0;
}

void vo_conn_end_results(struct vo_conn *c)
{
    const struct vo_real_driver *real = vo_real();
    vo_conn_close_cursors(c);
    for (struct vo_stmt *s = c->stmts; s; s = s->conn_next) {
        s->ended = 1;
        if (real)
            real->SQLFreeStmt(s->stmt, SQL_CLOSE);
    }
}

void vo_env_end_results(SQLHENV env)
{
    vo_conn_each(env, vo_conn_end_results);
}

int vo_sql_may_write(struct vo_conn *c, const SQLCHAR *sql, SQLINTEGER len)
{
    sqlite3_stmt *st = NULL;
    if (!c || !c->streaming || !sql)
        return 0;
    size_t n = len == SQL_NTS ? strlen((const char *)sql) : (size_t)(len < 0 ? 0 : len);
    int rc = sqlite3_prepare_v2(c->db, (const char *)sql, (int)(n > INT_MAX ? INT_MAX : n), &st, NULL);
    int writes = rc != SQLITE_OK ? rc == SQLITE_BUSY || rc == SQLITE_LOCKED
                                 : st && !sqlite3_stmt_readonly(st);
    sqlite3_finalize(st);
    return writes;
}
