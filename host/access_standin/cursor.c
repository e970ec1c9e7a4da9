/*
 * Served cursors: which statements qualify, opening them, and their rows.
 */
#include <ctype.h>
#include <limits.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "cursor_rows.h"
#include "params.h"
#include "sqlite_link.h"
#include "standin.h"
#include "wait.h"

const char *vo_cursor_state(const struct vo_cursor *cur, const char *odbc3, const char *odbc2)
{
    return cur->odbc3 ? odbc3 : odbc2;
}

/* The real driver reports SQLite failures as HY000 "message (code)"; a lock
 * that outlasted the wait says so. */
static void sqlite_failure(struct vo_stmt *s, int odbc3, int rc)
{
    struct vo_conn *c = s->conn;
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
        vo_stmt_diag_set(s, rc, odbc3 ? "HY000" : "S1000",
                         "the database is locked by another program; gave up after %ld s: %s (%d)",
                         VO_LOCK_WAIT_MS / 1000, sqlite3_errmsg(c->db), rc);
    } else {
        vo_stmt_diag_set(s, rc, odbc3 ? "HY000" : "S1000", "%s (%d)", sqlite3_errmsg(c->db), rc);
    }
}

/* A single SELECT the real driver would pass to SQLite untouched: no escape
 * sequences. */
static int plain_select(const char *sql, size_t len)
{
    size_t i = 0;
    while (i < len && isspace((unsigned char)sql[i]))
        i++;
    if (len - i < 7 || strncasecmp(sql + i, "select", 6) != 0 ||
        !(isspace((unsigned char)sql[i + 6]) || sql[i + 6] == '*' || sql[i + 6] == '('))
        return 0;
    return !memchr(sql, '{', len) && !memchr(sql, '\0', len);
}

/* Parameters only as '?', the one marker the Access driver knows. */
static int markers_plain(sqlite3_stmt *st)
{
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); i++)
        if (sqlite3_bind_parameter_name(st, i))
            return 0;
    return 1;
}

static int blank_tail(const char *tail, const char *end)
{
    for (; tail && tail < end; tail++)
        if (!isspace((unsigned char)*tail) && *tail != ';')
            return 0;
    return 1;
}

static SQLULEN real_attr(SQLHSTMT stmt, SQLINTEGER attr)
{
    SQLULEN value = 0;
    vo_real()->SQLGetStmtAttr(stmt, attr, &value, sizeof value, NULL);
    return value;
}

/* Statement attributes the served cursor honours as the real driver does. */
static int attributes_allow(SQLHSTMT stmt)
{
    return real_attr(stmt, SQL_ATTR_CURSOR_TYPE) == SQL_CURSOR_STATIC &&
           real_attr(stmt, SQL_ATTR_USE_BOOKMARKS) == SQL_UB_OFF &&
           real_attr(stmt, SQL_ATTR_MAX_ROWS) == 0 &&
           real_attr(stmt, SQL_ATTR_RETRIEVE_DATA) == SQL_RD_ON;
}

/* C types whose conversion the served cursor makes itself. */
static int c_type_served(SQLSMALLINT type)
{
    switch (type) {
    case SQL_C_CHAR: case SQL_C_BINARY: case SQL_C_DEFAULT: case SQL_C_BIT:
    case SQL_C_TINYINT: case SQL_C_STINYINT: case SQL_C_UTINYINT:
    case SQL_C_SHORT: case SQL_C_SSHORT: case SQL_C_USHORT:
    case SQL_C_LONG: case SQL_C_SLONG: case SQL_C_ULONG:
    case SQL_C_SBIGINT: case SQL_C_UBIGINT: case SQL_C_FLOAT: case SQL_C_DOUBLE:
        return 1;
    }
    return 0;
}

/* SQL types whose default C type is one of those. */
static int sql_type_served(SQLSMALLINT type)
{
    switch (type) {
    case SQL_CHAR: case SQL_VARCHAR: case SQL_LONGVARCHAR:
    case SQL_INTEGER: case SQL_SMALLINT: case SQL_TINYINT: case SQL_BIGINT: case SQL_BIT:
    case SQL_FLOAT: case SQL_REAL: case SQL_DOUBLE:
    case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY:
        return 1;
    }
    return 0;
}

static int bindings_served(const struct vo_stmt *s)
{
    for (int i = 0; i < s->nbinds; i++)
        if ((s->binds[i].value || s->binds[i].lenp) && !c_type_served(s->binds[i].type))
            return 0;
    return 1;
}

static void free_cursor(struct vo_cursor *cur)
{
    if (cur->kept)
        for (long i = 0; i < cur->total; i++)
            free(cur->kept[i]);
    if (cur->hex)
        for (int i = 0; i < cur->ncols; i++)
            free(cur->hex[i]);
    free(cur->kept);
    free(cur->hex);
    free(cur->hex_cap);
    free(cur->cell_gen);
    free(cur->cell_text);
    free(cur->sqltype);
    free(cur->nosign);
    free(cur->offs);
    free(cur->status0);
    free(cur->sql);
    vo_values_free(&cur->values);
    free(cur);
}

void vo_cursor_close(struct vo_stmt *s)
{
    struct vo_cursor *cur = s->cur;
    if (!cur)
        return;
    s->cur = NULL;
    if (cur->st) {
        sqlite3_finalize(cur->st);
        sqlite3_finalize(cur->stream[1].st);
        vo_stream_ended(s->conn);
    }
    free_cursor(cur);
}

static struct vo_cursor *new_cursor(struct vo_stmt *s, const char *sql, size_t len, int ncols)
{
    struct vo_cursor *cur = calloc(1, sizeof *cur);
    if (!cur)
        return NULL;
    cur->owner = s;
    cur->ncols = ncols;
    cur->total = -1;
    cur->at = cur->rowp = cur->rowprs = -1;
    cur->row_gen = 1;
    cur->sql = malloc(len + 1);
    cur->sqltype = calloc((size_t)ncols, sizeof *cur->sqltype);
    cur->nosign = calloc((size_t)ncols, sizeof *cur->nosign);
    cur->offs = calloc((size_t)ncols, sizeof *cur->offs);
    cur->cell_gen = calloc((size_t)ncols, sizeof *cur->cell_gen);
    cur->cell_text = calloc((size_t)ncols, sizeof *cur->cell_text);
    cur->hex = calloc((size_t)ncols, sizeof *cur->hex);
    cur->hex_cap = calloc((size_t)ncols, sizeof *cur->hex_cap);
    if (!cur->sql || !cur->sqltype || !cur->nosign || !cur->offs || !cur->cell_gen ||
        !cur->cell_text || !cur->hex || !cur->hex_cap) {
        free_cursor(cur);
        return NULL;
    }
    memcpy(cur->sql, sql, len);
    cur->sql[len] = '\0';
    cur->sql_len = len;
    return cur;
}

/* The columns as the real driver describes them; 0 when one of them is of
 * a type the served cursor leaves to the real driver. */
static int describe(struct vo_cursor *cur, SQLHSTMT stmt)
{
    const struct vo_real_driver *real = vo_real();
    for (int i = 0; i < cur->ncols; i++) {
        SQLSMALLINT type = 0;
        SQLLEN unsigned_attr = 0;
        if (!SQL_SUCCEEDED(real->SQLDescribeCol(stmt, (SQLUSMALLINT)(i + 1), NULL, 0, NULL, &type,
                                                NULL, NULL, NULL)) ||
            !sql_type_served(type) ||
            !SQL_SUCCEEDED(real->SQLColAttribute(stmt, (SQLUSMALLINT)(i + 1), SQL_COLUMN_UNSIGNED,
                                                 NULL, 0, NULL, &unsigned_attr)))
            return 0;
        cur->sqltype[i] = type;
        cur->nosign[i] = unsigned_attr == SQL_TRUE;
    }
    return 1;
}

SQLRETURN vo_cursor_open(struct vo_stmt *s, const char *sql, size_t len, int real_prepared)
{
    const struct vo_real_driver *real = vo_real();
    struct vo_conn *c = s->conn;
    sqlite3_stmt *st = NULL;
    const char *tail = NULL;

    vo_cursor_close(s);
    if (!real || !c || !c->db || vo_stmt_concurrency(s) != SQL_CONCUR_READ_ONLY ||
        len > INT_MAX || !plain_select(sql, len) || !attributes_allow(s->stmt) ||
        !bindings_served(s))
        return VO_DECLINED;
    int odbc3 = vo_conn_odbc3(c);
    int rc = sqlite3_prepare_v2(c->db, sql, (int)len, &st, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            return VO_DECLINED;  /* the real driver words the error */
        sqlite_failure(s, odbc3, rc);
        return SQL_ERROR;
    }
    int ncols = st ? sqlite3_column_count(st) : 0;
    SQLSMALLINT real_ncols = -1;
    struct vo_cursor *cur = NULL;
    if (ncols <= 0 || !blank_tail(tail, sql + len) || !sqlite3_stmt_readonly(st) ||
        !markers_plain(st) ||
        (!real_prepared && !SQL_SUCCEEDED(real->SQLPrepare(s->stmt, (SQLCHAR *)sql, (SQLINTEGER)len))) ||
        !SQL_SUCCEEDED(real->SQLNumResultCols(s->stmt, &real_ncols)) || real_ncols != ncols ||
        !(cur = new_cursor(s, sql, len, ncols)) || !describe(cur, s->stmt) ||
        vo_params_capture(s, sqlite3_bind_parameter_count(st), &cur->values) != 1 ||
        vo_values_bind(&cur->values, st) != SQLITE_OK) {
        sqlite3_finalize(st);
        if (cur)
            free_cursor(cur);
        return VO_DECLINED;
    }
    cur->odbc3 = odbc3;

    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        /* The real driver names the type of an undeclared column after the
         * first row's value; only its guess without a row is known here. */
        for (int i = 0; i < ncols; i++) {
            int t = sqlite3_column_type(st, i);
            if (!sqlite3_column_decltype(st, i) && t != SQLITE_TEXT && t != SQLITE_NULL) {
                sqlite3_finalize(st);
                free_cursor(cur);
                return VO_DECLINED;
            }
        }
        cur->st = cur->stream[0].st = st;
        cur->at = cur->stream[0].at = cur->seen = 0;
        c->streaming++;
        vo_pin(c);
    } else {
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            sqlite_failure(s, odbc3, rc);
            free_cursor(cur);
            return SQL_ERROR;
        }
        cur->total = 0;
    }
    s->cur = cur;
    return SQL_SUCCESS;
}

/* Steps S on to row K; 1 there, 0 past the end, -1 when reading failed. */
static int step_to(struct vo_cursor *cur, struct vo_stream *s, long k)
{
    while (s->at < k) {
        int rc = sqlite3_step(s->st);
        if (rc == SQLITE_ROW) {
            if (++s->at > cur->seen)
                cur->seen = s->at;
        } else if (rc == SQLITE_DONE) {
            cur->total = s->at + 1;
            s->done = 1;
            return 0;
        } else {
            sqlite_failure(cur->owner, cur->odbc3, rc);
            sqlite3_reset(s->st);
            s->at = -1;
            s->done = 0;
            return -1;
        }
    }
    return 1;
}

int vo_cursor_seek(struct vo_cursor *cur, long k)
{
    if (k < 0 || (cur->total >= 0 && k >= cur->total))
        return 0;
    if (!cur->st) {
        cur->at = k;
        return 1;
    }
    struct vo_stream *s = &cur->stream[cur->on];
    if (s->at == k && !s->done)
        return 1;
    /* The stream nearest before row K goes on to it; with none, the second
     * one starts again (the pin keeps the rows the same). */
    int best = -1;
    for (int i = 0; i < 2; i++) {
        struct vo_stream *c = &cur->stream[i];
        if (c->st && !c->done && c->at <= k && (best < 0 || c->at > cur->stream[best].at))
            best = i;
    }
    if (best < 0) {
        struct vo_stream *again = &cur->stream[1];
        if (!again->st && (sqlite3_prepare_v2(cur->owner->conn->db, cur->sql, (int)cur->sql_len,
                                               &again->st, NULL) != SQLITE_OK ||
                           vo_values_bind(&cur->values, again->st) != SQLITE_OK)) {
            sqlite_failure(cur->owner, cur->odbc3, sqlite3_errcode(cur->owner->conn->db));
            sqlite3_finalize(again->st);
            again->st = NULL;
            return -1;
        }
        sqlite3_reset(again->st);
        again->at = -1;
        again->done = 0;
        best = 1;
    }
    cur->on = best;
    cur->row_gen++;
    int found = step_to(cur, &cur->stream[best], k);
    cur->at = cur->stream[best].at;
    return found;
}

long vo_cursor_total(struct vo_cursor *cur)
{
    if (cur->total < 0 && vo_cursor_seek(cur, LONG_MAX) < 0)
        return -1;
    return cur->total;
}

static const char hexdigits[] = "0123456789ABCDEF";

/* X'..' with upper-case digits, the real driver's text form of a BLOB. */
const char *vo_blob_text(sqlite3_value *v, char **buf, size_t *cap)
{
    const unsigned char *bytes = sqlite3_value_blob(v);
    size_t n = (size_t)sqlite3_value_bytes(v);
    if (*cap < n * 2 + 4) {
        char *grown = realloc(*buf, n * 2 + 4);
        if (!grown)
            return NULL;
        *buf = grown;
        *cap = n * 2 + 4;
    }
    char *p = *buf;
    *p++ = 'X';
    *p++ = '\'';
    for (size_t i = 0; i < n; i++) {
        *p++ = hexdigits[bytes[i] >> 4];
        *p++ = hexdigits[bytes[i] & 15];
    }
    *p++ = '\'';
    *p = '\0';
    return *buf;
}

/* A kept row: per column the offset of its text after the offsets, or
 * UINT32_MAX for NULL. */
static const char *kept_cell(const char *row, int col)
{
    uint32_t off;
    memcpy(&off, row + (size_t)col * sizeof off, sizeof off);
    return off == UINT32_MAX ? NULL : row + off;
}

const char *vo_cursor_cell(struct vo_cursor *cur, int col)
{
    if (!cur->st)
        return kept_cell(cur->kept[cur->at], col);
    if (cur->cell_gen[col] != cur->row_gen) {
        /* One call into the connection a value: the value's own
         * accessors need no lock of the connection. */
        sqlite3_value *v = sqlite3_column_value(cur->stream[cur->on].st, col);
        int type = sqlite3_value_type(v);
        cur->cell_gen[col] = cur->row_gen;
        cur->cell_text[col] = type == SQLITE_NULL ? NULL
                            : type == SQLITE_BLOB ? vo_blob_text(v, &cur->hex[col], &cur->hex_cap[col])
                            : (const char *)sqlite3_value_text(v);
    }
    return cur->cell_text[col];
}

