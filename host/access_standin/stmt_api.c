/*
 * Statement functions: each checks a statement as the Access driver would
 * and translates its DDL (access_sql.h), serves a result of the stand-in's
 * own (see cursor.h) and passes everything else to the real driver, waiting
 * at most the stand-in's own time for a locked database.
 */
#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include "access_sql.h"
#include "create_on_connect.h"
#include "cursor.h"
#include "params.h"
#include "sqlite_link.h"
#include "standin.h"
#include "wait.h"

/* A fetch from a cursor the end of a transaction closed: the driver
 * manager may not know (switching auto-commit on commits too). */
static int cursor_ended(struct vo_stmt *s)
{
    if (!s || !s->ended)
        return 0;
    vo_stmt_diag_set(s, -1, "24000", "Invalid cursor state: the end of the transaction closed "
                                     "the cursor");
    return 1;
}

/* Before the real driver runs SQL: results still streaming on the
 * connection read their rest if SQL might change what they show. */
static void before_real_run(struct vo_stmt *s, const SQLCHAR *sql, SQLINTEGER len)
{
    if (s && s->conn && s->conn->streaming && vo_sql_may_write(s->conn, sql, len))
        vo_conn_settle(s->conn);
}

/* Whether the connection's file has a format older than Jet 4.0. */
static int older_format(struct vo_conn *c)
{
    sqlite3_stmt *st = NULL;
    int older = 0;
    if (c && c->db &&
        sqlite3_prepare_v2(c->db, "PRAGMA user_version", -1, &st, NULL) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        older = sqlite3_column_int(st, 0) == VO_FORMAT_OLDER;
    sqlite3_finalize(st);
    return older;
}

/* The long texts of the connection's database, asked once a statement. */
struct long_texts {
    struct vo_conn *conn;
    sqlite3_stmt *query;
};

static int long_text_column(void *ctx, const char *name, size_t len)
{
    struct long_texts *k = ctx;
    if (!k->conn || !k->conn->db || len > INT_MAX)
        return 0;
    static const char query[] = "select 1 from sqlite_master m, pragma_table_info(m.name) p "
                                "where m.type = 'table' and p.name = ?1 collate nocase and "
                                "lower(substr(p.type, 1, 11)) = 'longvarchar'";
    if (!k->query && sqlite3_prepare_v2(k->conn->db, query, -1, &k->query, NULL) != SQLITE_OK) {
        sqlite3_finalize(k->query);
        k->query = NULL;
        return 0;
    }
    sqlite3_reset(k->query);
    sqlite3_bind_text(k->query, 1, name, (int)len, SQLITE_STATIC);
    return sqlite3_step(k->query) == SQLITE_ROW;
}

/*
 * The statement as the real driver gets it: "select @@IDENTITY" in SQLite's
 * words, the Access DDL translated (into *OWNED, for free()).  SQL_ERROR
 * with the statement's diagnostic when the Access driver would refuse it.
 */
static SQLRETURN statement_text(struct vo_stmt *s, SQLCHAR **text, SQLINTEGER *len, char **owned)
{
    struct vo_refusal why;
    size_t n, out_len;

    *owned = NULL;
    if (s && vo_is_identity_query(*text, *len) && older_format(s->conn)) {
        vo_stmt_diag_set(s, -1, vo_conn_odbc3(s->conn) ? "HY000" : "S1000",
                         "select @@IDENTITY answers on a Jet 4.0 database only; this file has an "
                         "older format (CREATE_DB made it; CREATE_DBV4 makes a Jet 4.0 file)");
        return SQL_ERROR;
    }
    vo_identity_rewrite(text, len);
    if (!s || !*text || (*len < 0 && *len != SQL_NTS))
        return SQL_SUCCESS;  /* the real driver answers these */
    n = *len == SQL_NTS ? strlen((const char *)*text) : (size_t)*len;
    struct long_texts known = {s->conn, NULL};
    const struct vo_schema schema = {long_text_column, &known};
    int checked = vo_access_sql((const char *)*text, n, &schema, owned, &out_len, &why);
    if (known.query)
        sqlite3_finalize(known.query);
    switch (checked) {
    case 0:
        vo_stmt_diag_set(s, -1, vo_conn_odbc3(s->conn) ? why.state3 : why.state2, "%s",
                         why.message);
        return SQL_ERROR;
    case -1:
        vo_stmt_diag_set(s, -1, vo_conn_odbc3(s->conn) ? "HY001" : "S1001", "out of memory");
        return SQL_ERROR;
    }
    if (*owned) {
        *text = (SQLCHAR *)*owned;
        *len = (SQLINTEGER)out_len;
    }
    return SQL_SUCCESS;
}

/* A value too long for its TEXT column, or a record too large, fails in
 * SQLite with the message of the stand-in's check; the Access driver
 * reports the one as 22001, the other with its own message.  SQLite's own
 * message is read (the real driver hands its record out once) when a check
 * refused during the call, which began at REFUSED. */
static SQLRETURN too_long(struct vo_stmt *s, unsigned long refused, SQLRETURN ret)
{
    if (ret != SQL_ERROR || !s || !s->conn || !s->conn->db || vo_refused_values() == refused)
        return ret;
    const char *message = sqlite3_errmsg(s->conn->db);
    const char *at = strstr(message, VO_TOO_LONG_MESSAGE);
    if (at)
        vo_stmt_diag_set(s, SQLITE_CONSTRAINT, "22001", "%s", at);
    else if ((at = strstr(message, VO_RECORD_TOO_LARGE_MESSAGE)) != NULL)
        vo_stmt_diag_set(s, SQLITE_CONSTRAINT, vo_conn_odbc3(s->conn) ? "HY000" : "S1000", "%s",
                         at);
    return ret;
}

static size_t text_length(const SQLCHAR *text, SQLINTEGER len)
{
    return len == SQL_NTS ? strlen((const char *)text) : (size_t)(len < 0 ? 0 : len);
}

VO_EXPORT SQLRETURN SQLExecDirect(SQLHSTMT StatementHandle, SQLCHAR *StatementText,
                                  SQLINTEGER TextLength)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    struct vo_stmt *s = vo_stmt_enter(StatementHandle);
    if (s)
        s->ended = 0;
    char *owned;
    SQLRETURN ret = statement_text(s, &StatementText, &TextLength, &owned);
    if (ret == SQL_SUCCESS) {
        ret = VO_DECLINED;
        if (s) {
            vo_cursor_close(s);
            if (vo_params_check(s) != SQL_SUCCESS)
                ret = SQL_ERROR;
            else if (StatementText && (TextLength >= 0 || TextLength == SQL_NTS))
                ret = vo_cursor_open(s, (const char *)StatementText,
                                     text_length(StatementText, TextLength), 0);
        }
    }
    if (ret == VO_DECLINED) {
        before_real_run(s, StatementText, TextLength);
        unsigned long refused = vo_refused_values();
        ret = too_long(s, refused, real->SQLExecDirect(StatementHandle, StatementText, TextLength));
    }
    free(owned);
    return vo_stmt_leave(s, ret);
}

VO_EXPORT SQLRETURN SQLPrepare(SQLHSTMT StatementHandle, SQLCHAR *StatementText,
                               SQLINTEGER TextLength)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    struct vo_stmt *s = vo_stmt_enter(StatementHandle);
    if (s) {
        s->ended = 0;
        vo_cursor_close(s);
        free(s->prepared);
        s->prepared = NULL;
    }
    char *owned;
    SQLRETURN ret = statement_text(s, &StatementText, &TextLength, &owned);
    if (ret == SQL_SUCCESS) {
        if (s && StatementText && (TextLength >= 0 || TextLength == SQL_NTS)) {
            size_t n = text_length(StatementText, TextLength);
            if ((s->prepared = malloc(n + 1)) != NULL) {
                memcpy(s->prepared, StatementText, n);
                s->prepared[n] = '\0';
            }
        }
        ret = real->SQLPrepare(StatementHandle, StatementText, TextLength);
        if (s && !SQL_SUCCEEDED(ret)) {
            free(s->prepared);
            s->prepared = NULL;
        }
    }
    free(owned);
    return vo_stmt_leave(s, ret);
}

VO_EXPORT SQLRETURN SQLExecute(SQLHSTMT StatementHandle)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    struct vo_stmt *s = vo_stmt_enter(StatementHandle);
    SQLRETURN ret = VO_DECLINED;
    if (s) {
        s->ended = 0;
        vo_cursor_close(s);
        if (vo_params_check(s) != SQL_SUCCESS)
            ret = SQL_ERROR;
        else if (s->prepared)
            ret = vo_cursor_open(s, s->prepared, strlen(s->prepared), 1);
    }
    if (ret == VO_DECLINED) {
        if (s && s->prepared)
            before_real_run(s, (const SQLCHAR *)s->prepared, SQL_NTS);
        else if (s && s->conn)
            vo_conn_settle(s->conn);
        unsigned long refused = vo_refused_values();
        ret = too_long(s, refused, real->SQLExecute(StatementHandle));
    }
    return vo_stmt_leave(s, ret);
}

VO_EXPORT SQLRETURN SQLFetch(SQLHSTMT StatementHandle)
{
    struct vo_stmt *s = vo_stmt_enter(StatementHandle);
    if (cursor_ended(s))
        return vo_stmt_leave(s, SQL_ERROR);
    if (s && s->cur)
        return vo_stmt_leave(s, vo_cursor_fetch(s, SQL_FETCH_NEXT, 0, 0, NULL, NULL));
    return vo_stmt_leave(s, vo_real() ? vo_real()->SQLFetch(StatementHandle) : SQL_ERROR);
}

VO_EXPORT SQLRETURN SQLFetchScroll(SQLHSTMT StatementHandle, SQLSMALLINT FetchOrientation,
                                   SQLLEN FetchOffset)
{
    struct vo_stmt *s = vo_stmt_enter(StatementHandle);
    if (cursor_ended(s))
        return vo_stmt_leave(s, SQL_ERROR);
    if (s && s->cur)
        return vo_stmt_leave(s, vo_cursor_fetch(s, FetchOrientation, FetchOffset, 0, NULL, NULL));
    return vo_stmt_leave(s, vo_real() ? vo_real()->SQLFetchScroll(StatementHandle, FetchOrientation,
                                                          FetchOffset)
                              : SQL_ERROR);
}

VO_EXPORT SQLRETURN SQLExtendedFetch(SQLHSTMT hstmt, SQLUSMALLINT fFetchType, SQLLEN irow,
                                     SQLULEN *pcrow, SQLUSMALLINT *rgfRowStatus)
{
    struct vo_stmt *s = vo_stmt_enter(hstmt);
    if (cursor_ended(s))
        return vo_stmt_leave(s, SQL_ERROR);
    if (s && s->cur)
        return vo_stmt_leave(s, vo_cursor_fetch(s, (SQLSMALLINT)fFetchType, irow, 1, pcrow, rgfRowStatus));
    return vo_stmt_leave(s, vo_real() ? vo_real()->SQLExtendedFetch(hstmt, fFetchType, irow, pcrow,
                                                            rgfRowStatus)
                              : SQL_ERROR);
}

VO_EXPORT SQLRETURN SQLGetData(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber,
                               SQLSMALLINT TargetType, SQLPOINTER TargetValue,
                               SQLLEN BufferLength, SQLLEN *StrLen_or_Ind)
{
    struct vo_stmt *s = vo_stmt_enter(StatementHandle);
    if (cursor_ended(s))
        return vo_stmt_leave(s, SQL_ERROR);
    if (s && s->cur)
        return vo_stmt_leave(s, vo_cursor_get_data(s, ColumnNumber, TargetType, TargetValue, BufferLength,
                                           StrLen_or_Ind));
    return vo_stmt_leave(s, vo_real() ? vo_real()->SQLGetData(StatementHandle, ColumnNumber, TargetType,
                                                      TargetValue, BufferLength, StrLen_or_Ind)
                              : SQL_ERROR);
}

/* The stand-in keeps its own copy of the bindings, which the real driver
 * does not let anyone read. */
static void remember_binding(struct vo_stmt *s, SQLUSMALLINT col, SQLSMALLINT type,
                             SQLPOINTER value, SQLLEN max, SQLLEN *lenp)
{
    if (col < 1)
        return;
    if (col > s->nbinds) {
        struct vo_binding *grown = realloc(s->binds, sizeof *grown * col);
        if (!grown)
            return;
        memset(grown + s->nbinds, 0, sizeof *grown * (size_t)(col - s->nbinds));
        s->binds = grown;
        s->nbinds = col;
    }
    struct vo_binding b = {type, value, max, lenp};
    s->binds[col - 1] = value ? b : (struct vo_binding){0, NULL, 0, NULL};
}

VO_EXPORT SQLRETURN SQLBindCol(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber,
                               SQLSMALLINT TargetType, SQLPOINTER TargetValue,
                               SQLLEN BufferLength, SQLLEN *StrLen_or_Ind)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    struct vo_stmt *s = vo_stmt_enter(StatementHandle);
    SQLRETURN ret = real->SQLBindCol(StatementHandle, ColumnNumber, TargetType, TargetValue,
                                     BufferLength, StrLen_or_Ind);
    if (s && SQL_SUCCEEDED(ret))
        remember_binding(s, ColumnNumber, TargetType, TargetValue, BufferLength, StrLen_or_Ind);
    return vo_stmt_leave(s, ret);
}

VO_EXPORT SQLRETURN SQLRowCount(SQLHSTMT StatementHandle, SQLLEN *RowCount)
{
    struct vo_stmt *s = vo_stmt_enter(StatementHandle);
    if (s && s->cur) {
        if (RowCount)
            *RowCount = 0;  /* the real driver counts no rows for a SELECT */
        return vo_stmt_leave(s, SQL_SUCCESS);
    }
    return vo_stmt_leave(s, vo_real() ? vo_real()->SQLRowCount(StatementHandle, RowCount) : SQL_ERROR);
}

VO_EXPORT SQLRETURN SQLFreeStmt(SQLHSTMT StatementHandle, SQLUSMALLINT Option)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    struct vo_stmt *s = vo_stmt_enter(StatementHandle);
    if (s && (Option == SQL_CLOSE || Option == SQL_DROP))
        vo_cursor_close(s);
    if (s && Option == SQL_UNBIND) {
        free(s->binds);
        s->binds = NULL;
        s->nbinds = 0;
    }
    if (s && Option == SQL_RESET_PARAMS)
        vo_params_reset(s);
    SQLRETURN ret = real->SQLFreeStmt(StatementHandle, Option);
    vo_stmt_leave(s, ret);
    if (Option == SQL_DROP && SQL_SUCCEEDED(ret))
        vo_stmt_forget(StatementHandle);
    return ret;
}

VO_EXPORT SQLRETURN SQLCloseCursor(SQLHSTMT StatementHandle)
{
    struct vo_stmt *s = vo_stmt_enter(StatementHandle);
    if (s)
        vo_cursor_close(s);
    return vo_stmt_leave(s, vo_real() ? vo_real()->SQLCloseCursor(StatementHandle) : SQL_ERROR);
}

/* The real driver's cancel closes the cursor, so does the stand-in's. */
VO_EXPORT SQLRETURN SQLCancel(SQLHSTMT StatementHandle)
{
    struct vo_stmt *s = vo_stmt_find(StatementHandle);
    if (s)
        vo_cursor_close(s);
    return vo_real() ? vo_real()->SQLCancel(StatementHandle) : SQL_ERROR;
}

/* The Access driver makes one result a statement: there is never another,
 * and asking for it closes the cursor. */
VO_EXPORT SQLRETURN SQLMoreResults(SQLHSTMT StatementHandle)
{
    struct vo_stmt *s = vo_stmt_enter(StatementHandle);
    if (s)
        vo_cursor_close(s);
    if (vo_real())
        vo_real()->SQLFreeStmt(StatementHandle, SQL_CLOSE);
    return vo_stmt_leave(s, SQL_NO_DATA);
}

/* A read-only cursor changes no rows, whichever driver reads it. */
static int read_only_refused(struct vo_stmt *s)
{
    if (!s || vo_stmt_concurrency(s) != SQL_CONCUR_READ_ONLY)
        return 0;
    vo_stmt_diag_set(s, -1, vo_conn_odbc3(s->conn) ? "HYC00" : "S1C00", "the cursor is read-only");
    return 1;
}

VO_EXPORT SQLRETURN SQLSetPos(SQLHSTMT hstmt, SQLSETPOSIROW irow, SQLUSMALLINT fOption,
                              SQLUSMALLINT fLock)
{
    struct vo_stmt *s = vo_stmt_enter(hstmt);
    if (s && s->cur)
        return vo_stmt_leave(s, vo_cursor_set_pos(s, irow, fOption));
    if (fOption != SQL_POSITION && fOption != SQL_REFRESH && read_only_refused(s))
        return vo_stmt_leave(s, SQL_ERROR);
    if (s && fOption != SQL_POSITION && fOption != SQL_REFRESH)
        vo_conn_settle(s->conn);
    return vo_stmt_leave(s, vo_real() ? vo_real()->SQLSetPos(hstmt, irow, fOption, fLock) : SQL_ERROR);
}

VO_EXPORT SQLRETURN SQLBulkOperations(SQLHSTMT StatementHandle, SQLSMALLINT Operation)
{
    struct vo_stmt *s = vo_stmt_enter(StatementHandle);
    if (Operation != SQL_FETCH_BY_BOOKMARK && read_only_refused(s))
        return vo_stmt_leave(s, SQL_ERROR);
    if (s)
        vo_conn_settle(s->conn);
    return vo_stmt_leave(s, vo_real() ? vo_real()->SQLBulkOperations(StatementHandle, Operation)
                              : SQL_ERROR);
}
