/*
 * Parameters: the Access driver's rules for them, and their values as the
 * served cursor binds them.
 *
 * A short character parameter (SQL_CHAR, SQL_VARCHAR) is the driver's text
 * column, at most 255 characters: a larger column size is refused when the
 * parameter is bound (HY104, as the driver answers a too large precision),
 * and a value longer than its column size when the statement runs (22001).
 * Longer text goes as SQL_LONGVARCHAR.
 */
#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include "access_sql.h"
#include "params.h"
#include "sqlite_link.h"
#include "standin.h"
#include "wait.h"

static int short_text(SQLSMALLINT sqltype)
{
    return sqltype == SQL_CHAR || sqltype == SQL_VARCHAR || sqltype == SQL_WCHAR ||
           sqltype == SQL_WVARCHAR;
}

static int char_type(SQLSMALLINT sqltype)
{
    return short_text(sqltype) || sqltype == SQL_LONGVARCHAR || sqltype == SQL_WLONGVARCHAR;
}

/* Whether the binding is refused (diagnostic set). */
static int size_refused(struct vo_stmt *s, SQLUSMALLINT n, SQLSMALLINT sqltype, SQLULEN size)
{
    if (!s || !short_text(sqltype) || (size >= 1 && size <= VO_MAX_TEXT_CHARS))
        return 0;
    vo_stmt_diag_set(s, -1, vo_conn_odbc3(s->conn) ? "HY104" : "S1104",
                     "Invalid precision value: parameter %u is bound as a character type of "
                     "column size %lu; the Access driver takes 1 to %d (longer text as "
                     "SQL_LONGVARCHAR)",
                     (unsigned)n, (unsigned long)size, VO_MAX_TEXT_CHARS);
    return 1;
}

static void remember(struct vo_stmt *s, SQLUSMALLINT n, SQLSMALLINT io, SQLSMALLINT ctype,
                     SQLSMALLINT sqltype, SQLULEN size, SQLPOINTER value, SQLLEN *lenp)
{
    if (!s || n < 1)
        return;
    if (n > s->nparams) {
        struct vo_param *grown = realloc(s->params, sizeof *grown * n);
        if (!grown)
            return;  /* unknown to the stand-in: its results go to the real driver */
        memset(grown + s->nparams, 0, sizeof *grown * (size_t)(n - s->nparams));
        s->params = grown;
        s->nparams = n;
    }
    if (ctype == SQL_C_DEFAULT && char_type(sqltype))
        ctype = SQL_C_CHAR;
    s->params[n - 1] = (struct vo_param){io, ctype, sqltype, size, value, lenp};
}

VO_EXPORT SQLRETURN SQLBindParameter(SQLHSTMT hstmt, SQLUSMALLINT ipar, SQLSMALLINT fParamType,
                                     SQLSMALLINT fCType, SQLSMALLINT fSqlType, SQLULEN cbColDef,
                                     SQLSMALLINT ibScale, SQLPOINTER rgbValue,
                                     SQLLEN cbValueMax, SQLLEN *pcbValue)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    struct vo_stmt *s = vo_stmt_enter(hstmt);
    SQLRETURN ret = SQL_ERROR;
    if (!size_refused(s, ipar, fSqlType, cbColDef)) {
        ret = real->SQLBindParameter(hstmt, ipar, fParamType, fCType, fSqlType, cbColDef, ibScale,
                                     rgbValue, cbValueMax, pcbValue);
        if (SQL_SUCCEEDED(ret))
            remember(s, ipar, fParamType, fCType, fSqlType, cbColDef, rgbValue, pcbValue);
    }
    return vo_stmt_leave(s, ret);
}

/* The ODBC 3 and ODBC 1 forms of the same, for input parameters: the same
 * check and the same record, around the real driver's function of that name. */
typedef SQLRETURN (*vo_bind_input_fn)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN,
                                      SQLSMALLINT, SQLPOINTER, SQLLEN *);

static SQLRETURN bind_input(int odbc3, SQLHSTMT StatementHandle, SQLUSMALLINT ParameterNumber,
                            SQLSMALLINT ValueType, SQLSMALLINT ParameterType,
                            SQLULEN LengthPrecision, SQLSMALLINT ParameterScale,
                            SQLPOINTER ParameterValue, SQLLEN *StrLen_or_Ind)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    vo_bind_input_fn bind = odbc3 ? real->SQLBindParam : real->SQLSetParam;
    struct vo_stmt *s = vo_stmt_enter(StatementHandle);
    SQLRETURN ret = SQL_ERROR;
    if (!size_refused(s, ParameterNumber, ParameterType, LengthPrecision)) {
        ret = bind(StatementHandle, ParameterNumber, ValueType, ParameterType, LengthPrecision,
                   ParameterScale, ParameterValue, StrLen_or_Ind);
        if (SQL_SUCCEEDED(ret))
            remember(s, ParameterNumber, SQL_PARAM_INPUT, ValueType, ParameterType,
                     LengthPrecision, ParameterValue, StrLen_or_Ind);
    }
    return vo_stmt_leave(s, ret);
}

VO_EXPORT SQLRETURN SQLBindParam(SQLHSTMT StatementHandle, SQLUSMALLINT ParameterNumber,
                                 SQLSMALLINT ValueType, SQLSMALLINT ParameterType,
                                 SQLULEN LengthPrecision, SQLSMALLINT ParameterScale,
                                 SQLPOINTER ParameterValue, SQLLEN *StrLen_or_Ind)
{
    return bind_input(1, StatementHandle, ParameterNumber, ValueType, ParameterType,
                      LengthPrecision, ParameterScale, ParameterValue, StrLen_or_Ind);
}

VO_EXPORT SQLRETURN SQLSetParam(SQLHSTMT StatementHandle, SQLUSMALLINT ParameterNumber,
                                SQLSMALLINT ValueType, SQLSMALLINT ParameterType,
                                SQLULEN LengthPrecision, SQLSMALLINT ParameterScale,
                                SQLPOINTER ParameterValue, SQLLEN *StrLen_or_Ind)
{
    return bind_input(0, StatementHandle, ParameterNumber, ValueType, ParameterType,
                      LengthPrecision, ParameterScale, ParameterValue, StrLen_or_Ind);
}

void vo_params_reset(struct vo_stmt *s)
{
    free(s->params);
    s->params = NULL;
    s->nparams = 0;
}

static SQLULEN real_attr(SQLHSTMT stmt, SQLINTEGER attr)
{
    SQLULEN value = 0;
    vo_real()->SQLGetStmtAttr(stmt, attr, &value, sizeof value, NULL);
    return value;
}

/* The offset every parameter address moves by, or -1 when the real driver
 * reads more than one set of values. */
static long long bind_offset(SQLHSTMT stmt)
{
    if (real_attr(stmt, SQL_ATTR_PARAMSET_SIZE) > 1)
        return -1;
    SQLULEN *offset = (SQLULEN *)real_attr(stmt, SQL_ATTR_PARAM_BIND_OFFSET_PTR);
    return offset ? (long long)*offset : 0;
}

/* A character value as the real driver reads it when the statement runs:
 * 1 with its bytes, 0 for NULL, -1 when it is not there now (it comes with
 * SQLPutData) or is no character value. */
static int char_value(const struct vo_param *p, long long offset, const char **bytes, size_t *len)
{
    if (p->ctype != SQL_C_CHAR || !char_type(p->sqltype))
        return -1;
    const char *value = p->value ? (const char *)p->value + offset : NULL;
    SQLLEN n = p->lenp ? *(SQLLEN *)((char *)p->lenp + offset) : SQL_NTS;
    if (n == SQL_NULL_DATA || !value)
        return 0;
    if (n == SQL_NTS)
        n = (SQLLEN)strlen(value);
    if (n < 0)
        return -1;  /* data at execution */
    *bytes = value;
    *len = (size_t)n;
    return 1;
}

SQLRETURN vo_params_check(struct vo_stmt *s)
{
    long long offset = s->nparams ? bind_offset(s->stmt) : -1;
    for (int i = 0; offset >= 0 && i < s->nparams; i++) {
        const struct vo_param *p = &s->params[i];
        const char *bytes;
        size_t len, chars;
        if (!p->io || !short_text(p->sqltype) || char_value(p, offset, &bytes, &len) != 1 ||
            (chars = vo_gbk_chars(bytes, len)) <= p->size)
            continue;
        vo_stmt_diag_set(s, -1, "22001",
                         "String data, right truncated: parameter %d has %zu characters, more "
                         "than the column size %lu it was bound with",
                         i + 1, chars, (unsigned long)p->size);
        return SQL_ERROR;
    }
    return SQL_SUCCESS;
}

void vo_values_free(struct vo_values *v)
{
    for (int i = 0; i < v->n; i++)
        free(v->bytes[i]);
    free(v->bytes);
    free(v->len);
    v->bytes = NULL;
    v->len = NULL;
    v->n = 0;
}

int vo_params_capture(struct vo_stmt *s, int count, struct vo_values *v)
{
    long long offset = count ? bind_offset(s->stmt) : 0;
    v->n = 0;
    if (count > s->nparams || offset < 0)
        return 0;
    v->bytes = calloc((size_t)count + 1, sizeof *v->bytes);
    v->len = calloc((size_t)count + 1, sizeof *v->len);
    if (!v->bytes || !v->len) {
        vo_values_free(v);
        return -1;
    }
    v->n = count;
    for (int i = 0; i < count; i++) {
        const struct vo_param *p = &s->params[i];
        const char *bytes;
        size_t len;
        int got = p->io == SQL_PARAM_INPUT ? char_value(p, offset, &bytes, &len) : -1;
        if (got < 0) {
            vo_values_free(v);
            return 0;
        }
        if (got == 0)
            continue;
        if (len > INT_MAX || !(v->bytes[i] = malloc(len + 1))) {
            vo_values_free(v);
            return -1;
        }
        memcpy(v->bytes[i], bytes, len);
        v->bytes[i][len] = '\0';
        v->len[i] = len;
    }
    return 1;
}

int vo_values_bind(const struct vo_values *v, sqlite3_stmt *st)
{
    int rc = SQLITE_OK;
    for (int i = 0; i < v->n && rc == SQLITE_OK; i++)
        rc = v->bytes[i] ? sqlite3_bind_text(st, i + 1, v->bytes[i], (int)v->len[i], SQLITE_STATIC)
                         : sqlite3_bind_null(st, i + 1);
    return rc;
}
