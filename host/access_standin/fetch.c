/*
 * Handing rows of a served cursor to the client, by the real driver's rules:
 * its row-set positions (scrolling backwards included), bound columns, row
 * status, and the conversions and partial reads of SQLGetData.  Values are
 * taken from their text form, as the real driver keeps them.
 */
#define _GNU_SOURCE
#include <locale.h>
#include <stdlib.h>
#include <string.h>

#include "cursor_rows.h"
#include "standin.h"

/* The real driver's row-set attributes of a statement. */
struct rowset {
    SQLULEN size;
    SQLUSMALLINT *status;
    SQLULEN *fetched;
    SQLULEN bind_type;
    SQLULEN *bind_offset;
};

static SQLULEN attr(SQLHSTMT stmt, SQLINTEGER which)
{
    SQLULEN value = 0;
    vo_real()->SQLGetStmtAttr(stmt, which, &value, sizeof value, NULL);
    return value;
}

static void read_rowset(SQLHSTMT stmt, struct rowset *r)
{
    r->size = attr(stmt, SQL_ATTR_ROW_ARRAY_SIZE);
    if (r->size < 1)
        r->size = 1;
    r->status = (SQLUSMALLINT *)attr(stmt, SQL_ATTR_ROW_STATUS_PTR);
    r->fetched = (SQLULEN *)attr(stmt, SQL_ATTR_ROWS_FETCHED_PTR);
    r->bind_type = attr(stmt, SQL_ATTR_ROW_BIND_TYPE);
    r->bind_offset = (SQLULEN *)attr(stmt, SQL_ATTR_ROW_BIND_OFFSET_PTR);
}

/* The C type SQL_C_DEFAULT stands for, given the column's SQL type. */
static SQLSMALLINT default_c_type(SQLSMALLINT type, SQLSMALLINT sqltype, int nosign)
{
    if (type != SQL_C_DEFAULT)
        return type;
    switch (sqltype) {
    case SQL_INTEGER: return nosign > 0 ? SQL_C_ULONG : SQL_C_LONG;
    case SQL_TINYINT: return nosign > 0 ? SQL_C_UTINYINT : SQL_C_TINYINT;
    case SQL_SMALLINT: return nosign > 0 ? SQL_C_USHORT : SQL_C_SHORT;
    case SQL_FLOAT: return SQL_C_FLOAT;
    case SQL_DOUBLE: return SQL_C_DOUBLE;
    case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY: return SQL_C_BINARY;
    case SQL_BIT: return SQL_C_BIT;
    default: return SQL_C_CHAR;  /* SQL_BIGINT too */
    }
}

/* Buffer size of a bound column of a fixed-size C type, 0 for the others
 * (the real driver's table, SQL_C_FLOAT taking an SQLFLOAT). */
static SQLLEN fixed_size(SQLSMALLINT type)
{
    switch (type) {
    case SQL_C_LONG: case SQL_C_ULONG: case SQL_C_SLONG: return sizeof(SQLINTEGER);
    case SQL_C_TINYINT: case SQL_C_UTINYINT: case SQL_C_STINYINT: case SQL_C_BIT:
        return sizeof(SQLCHAR);
    case SQL_C_SHORT: case SQL_C_USHORT: case SQL_C_SSHORT: return sizeof(SQLSMALLINT);
    case SQL_C_FLOAT: return sizeof(SQLFLOAT);
    case SQL_C_DOUBLE: return sizeof(SQLDOUBLE);
    case SQL_C_SBIGINT: case SQL_C_UBIGINT: return sizeof(SQLBIGINT);
    default: return 0;
    }
}

static double c_strtod(const char *s, char **end)
{
    static locale_t c_locale;
    if (!c_locale)
        c_locale = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
    return c_locale ? strtod_l(s, end, c_locale) : strtod(s, end);
}

static int truthy(const char *s)
{
    return s[0] && strchr("Yy123456789Tt", s[0]) != NULL;
}

static int hexval(char c)
{
    static const char digits[] = "0123456789ABCDEFabcdef";
    const char *x = c ? strchr(digits, c) : NULL;
    if (!x)
        return -1;
    int v = (int)(x - digits);
    return v >= 16 ? v - 6 : v;
}

static void truncated(struct vo_cursor *cur)
{
    vo_stmt_diag_set(cur->owner, -1, "01004", "data right truncated");
}

/* Bytes of DATA from where an earlier partial read stopped: the common
 * tail of character and binary retrieval.  DOZ is 1 when a terminator
 * follows the bytes. */
static SQLRETURN hand_out(struct vo_cursor *cur, int col, const char *bytes, SQLLEN dlen, int doz,
                          int valnull, char *val, SQLLEN len, SQLLEN *lenp, int partial)
{
    SQLLEN offs = 0, zlen = len - 1;
    struct vo_binding *bound = col < cur->owner->nbinds ? &cur->owner->binds[col] : NULL;

    if (partial && len) {
        if (cur->offs[col] >= dlen) {
            *lenp = 0;
            if (doz && !valnull)
                val[0] = '\0';
            if (!dlen && cur->offs[col] == dlen) {
                cur->offs[col] = 1;  /* an empty value is handed out once */
                return SQL_SUCCESS;
            }
            cur->offs[col] = 0;
            return SQL_NO_DATA;
        }
        offs = cur->offs[col];
        dlen -= offs;
    }
    if (!valnull && len > doz)
        memcpy(val, bytes + offs, (size_t)(len - doz < dlen ? len - doz : dlen));
    if (valnull || len < 1) {
        *lenp = dlen;
    } else {
        *lenp = len - doz < dlen ? len - doz : dlen;
        if (*lenp == len - doz && *lenp != dlen)
            *lenp = SQL_NO_TOTAL;
        else if (*lenp < zlen)
            zlen = *lenp;
    }
    if (len > 0 && !valnull && doz)
        val[zlen] = '\0';
    if (partial && len) {
        if (*lenp == SQL_NO_TOTAL) {
            *lenp = dlen;
            cur->offs[col] += len - doz;
            truncated(cur);
            if (bound && bound->lenp)
                *bound->lenp = dlen;
            return SQL_SUCCESS_WITH_INFO;
        }
        cur->offs[col] += *lenp;
    }
    if (*lenp == SQL_NO_TOTAL) {
        *lenp = dlen;
        truncated(cur);
        return SQL_SUCCESS_WITH_INFO;
    }
    return SQL_SUCCESS;
}

/* Zero for a NULL value in buffers of fixed-size types. */
static SQLRETURN null_value(SQLSMALLINT type, void *val, SQLLEN len)
{
    switch (type) {
    case SQL_C_UTINYINT: case SQL_C_TINYINT: case SQL_C_STINYINT: case SQL_C_BIT:
        *(SQLCHAR *)val = 0;
        break;
    case SQL_C_USHORT: case SQL_C_SHORT: case SQL_C_SSHORT:
        *(SQLSMALLINT *)val = 0;
        break;
    case SQL_C_ULONG: case SQL_C_LONG: case SQL_C_SLONG:
        *(SQLINTEGER *)val = 0;
        break;
    case SQL_C_SBIGINT: case SQL_C_UBIGINT:
        *(SQLBIGINT *)val = 0;
        break;
    case SQL_C_FLOAT:
        *(float *)val = 0;
        break;
    case SQL_C_DOUBLE:
        *(double *)val = 0;
        break;
    case SQL_C_BINARY: case SQL_C_CHAR:
        if (len > 0)
            *(SQLCHAR *)val = '\0';
        break;
    case SQL_C_WCHAR:
        if (len > 0)
            *(SQLWCHAR *)val = 0;
        break;
    case SQL_C_TYPE_DATE: case SQL_C_DATE:
        memset(val, 0, sizeof(DATE_STRUCT));
        break;
    case SQL_C_TYPE_TIME: case SQL_C_TIME:
        memset(val, 0, sizeof(TIME_STRUCT));
        break;
    case SQL_C_TYPE_TIMESTAMP: case SQL_C_TIMESTAMP:
        memset(val, 0, sizeof(TIMESTAMP_STRUCT));
        break;
    default:
        return SQL_ERROR;
    }
    return SQL_SUCCESS;
}

/* Column COL of row rowp into a client buffer, converted to TYPE; PARTIAL
 * for SQLGetData, which continues where an earlier call stopped. */
static SQLRETURN row_data(struct vo_cursor *cur, int col, SQLSMALLINT type, SQLPOINTER val,
                          SQLLEN len, SQLLEN *lenp, int partial)
{
    char valdummy[16];
    SQLLEN dummy;
    SQLINTEGER *lenp32 = NULL;
    SQLRETURN ret = SQL_SUCCESS;
    int valnull = 0;

    if (!lenp)
        lenp = &dummy;
    /* A 32-bit indicator right before its value (some Java bridges). */
    if ((SQLINTEGER *)lenp + 1 == (SQLINTEGER *)val) {
        lenp32 = (SQLINTEGER *)lenp;
        lenp = &dummy;
    }
    if (col >= cur->ncols) {
        vo_stmt_diag_set(cur->owner, -1, vo_cursor_state(cur, "07009", "S1002"), "invalid column");
        return SQL_ERROR;
    }
    int found = vo_cursor_seek(cur, cur->rowp);
    if (found < 0)
        return SQL_ERROR;
    if (!found) {
        *lenp = SQL_NULL_DATA;
        ret = SQL_NO_DATA;
        goto done;
    }
    type = default_c_type(type, cur->sqltype[col], cur->nosign[col]);
    const char *data = vo_cursor_cell(cur, col);
    if (!val) {
        valnull = 1;
        val = valdummy;
    }
    if (!data) {
        *lenp = SQL_NULL_DATA;
        if (null_value(type, val, len) != SQL_SUCCESS)
            return SQL_ERROR;
        goto done;
    }
    char *end = NULL;
    switch (type) {
    case SQL_C_UTINYINT: case SQL_C_TINYINT: case SQL_C_STINYINT:
        *(SQLCHAR *)val = (SQLCHAR)strtol(data, &end, 0);
        *lenp = end == data ? SQL_NULL_DATA : (SQLLEN)sizeof(SQLCHAR);
        break;
    case SQL_C_BIT:
        *(SQLCHAR *)val = (SQLCHAR)truthy(data);
        *lenp = sizeof(SQLCHAR);
        break;
    case SQL_C_USHORT: case SQL_C_SHORT: case SQL_C_SSHORT:
        *(SQLSMALLINT *)val = (SQLSMALLINT)strtol(data, &end, 0);
        *lenp = end == data ? SQL_NULL_DATA : (SQLLEN)sizeof(SQLSMALLINT);
        break;
    case SQL_C_ULONG: case SQL_C_LONG: case SQL_C_SLONG:
        *(SQLINTEGER *)val = (SQLINTEGER)strtol(data, &end, 0);
        *lenp = end == data ? SQL_NULL_DATA : (SQLLEN)sizeof(SQLINTEGER);
        break;
    case SQL_C_UBIGINT:
        *(SQLUBIGINT *)val = strtoull(data, &end, 0);
        *lenp = end == data ? SQL_NULL_DATA : (SQLLEN)sizeof(SQLUBIGINT);
        break;
    case SQL_C_SBIGINT:
        *(SQLBIGINT *)val = strtoll(data, &end, 0);
        *lenp = end == data ? SQL_NULL_DATA : (SQLLEN)sizeof(SQLBIGINT);
        break;
    case SQL_C_FLOAT:
        *(float *)val = (float)c_strtod(data, &end);
        *lenp = end == data ? SQL_NULL_DATA : (SQLLEN)sizeof(float);
        break;
    case SQL_C_DOUBLE:
        *(double *)val = c_strtod(data, &end);
        *lenp = end == data ? SQL_NULL_DATA : (SQLLEN)sizeof(double);
        break;
    case SQL_C_BINARY: {
        SQLLEN dlen = (SQLLEN)strlen(data);
        /* Only a BLOB's X'..' form is binary; any other value is its text. */
        if (valnull || !((data[0] == 'x' || data[0] == 'X') && data[1] == '\'' && dlen > 1 &&
                         data[dlen - 1] == '\'')) {
            ret = hand_out(cur, col, data, dlen, 0, valnull, val, len, lenp, partial);
            goto done;
        }
        dlen = (dlen - 2) / 2;
        char *bin = malloc((size_t)dlen + 1);
        if (!bin) {
            vo_stmt_diag_set(cur->owner, -1, vo_cursor_state(cur, "HY001", "S1001"), "out of memory");
            return SQL_ERROR;
        }
        for (SQLLEN i = 0; i < dlen; i++) {
            int hi = hexval(data[2 + 2 * i]), lo = hi < 0 ? -1 : hexval(data[3 + 2 * i]);
            if (lo < 0) {
                free(bin);
                vo_stmt_diag_set(cur->owner, -1, vo_cursor_state(cur, "HY000", "S1000"),
                                 "conversion error");
                return SQL_ERROR;
            }
            bin[i] = (char)(hi << 4 | lo);
        }
        ret = hand_out(cur, col, bin, dlen, 0, 0, val, len, lenp, partial);
        free(bin);
        goto done;
    }
    case SQL_C_CHAR:
        ret = hand_out(cur, col, data, (SQLLEN)strlen(data), 1, valnull, val, len, lenp, partial);
        goto done;
    default:
        /* Dates, times and wide text: the real driver's own parsers. */
        vo_stmt_diag_set(cur->owner, -1, vo_cursor_state(cur, "HYC00", "S1C00"),
                         "conversion of a streamed value to C type %d is not available", type);
        return SQL_ERROR;
    }
done:
    if (lenp32)
        *lenp32 = (SQLINTEGER)*lenp;
    return ret;
}

/* The bound columns of row-set row RSI, from the current row. */
static SQLRETURN bind_row(struct vo_cursor *cur, const struct rowset *r, SQLULEN rsi, int *withinfo)
{
    struct vo_stmt *s = cur->owner;
    SQLRETURN ret = SQL_SUCCESS;

    cur->status0[rsi] = SQL_ROW_SUCCESS;
    if (vo_cursor_seek(cur, cur->rowp) < 0) {
        cur->status0[rsi] = SQL_ROW_ERROR;
        return SQL_ERROR;
    }
    for (int i = 0; i < cur->ncols; i++) {
        cur->offs[i] = 0;
        if (i >= s->nbinds)
            continue;
        const struct vo_binding *b = &s->binds[i];
        SQLSMALLINT type = default_c_type(b->type, cur->sqltype[i], 0);
        SQLLEN max = fixed_size(type) ? fixed_size(type) : b->max;
        char *dp = NULL;
        SQLLEN *lp = NULL;
        if (b->value) {
            dp = (char *)b->value + (r->bind_type != SQL_BIND_BY_COLUMN ? r->bind_type : (SQLULEN)max) * rsi;
            if (r->bind_offset)
                dp += *r->bind_offset;
        }
        if (b->lenp) {
            lp = r->bind_type != SQL_BIND_BY_COLUMN ? (SQLLEN *)((char *)b->lenp + r->bind_type * rsi)
                                                    : b->lenp + rsi;
            if (r->bind_offset)
                lp = (SQLLEN *)((char *)lp + *r->bind_offset);
        }
        if (!dp && !lp)
            continue;
        if (type == SQL_C_CHAR && dp && lp && max > 0 && (SQLINTEGER *)lp + 1 != (SQLINTEGER *)dp) {
            /* The common case, row_data's rules for it without its detours:
             * the bytes that fit, a terminator, the whole length. */
            const char *data = vo_cursor_cell(cur, i);
            if (!data) {
                *dp = '\0';
                *lp = SQL_NULL_DATA;
                continue;
            }
            size_t dlen = strlen(data), n = dlen < (size_t)max - 1 ? dlen : (size_t)max - 1;
            memcpy(dp, data, n);
            dp[n] = '\0';
            *lp = (SQLLEN)dlen;
            if (n < dlen) {
                truncated(cur);
                *withinfo = 1;
                cur->status0[rsi] = SQL_ROW_SUCCESS_WITH_INFO;
                ret = SQL_SUCCESS_WITH_INFO;
            }
            continue;
        }
        ret = row_data(cur, i, type, dp, max, lp, 0);
        if (!SQL_SUCCEEDED(ret)) {
            cur->status0[rsi] = SQL_ROW_ERROR;
            return ret;
        }
        if (ret != SQL_SUCCESS) {
            *withinfo = 1;
            cur->status0[rsi] = SQL_ROW_SUCCESS_WITH_INFO;
        }
    }
    return ret;
}

/* Whether row K exists, without moving back to reach it: 1, 0, or -1
 * when reading failed. */
static int row_exists(struct vo_cursor *cur, long k)
{
    if (k < 0)
        return 0;
    if (cur->total >= 0)
        return k < cur->total;
    if (cur->st && k <= cur->seen)
        return 1;
    return vo_cursor_seek(cur, k);
}

/* Where the next row set starts, by the real driver's arithmetic on rowp;
 * 0 to go on, else the return code (SQL_NO_DATA or an error). */
static SQLRETURN position(struct vo_cursor *cur, SQLSMALLINT orientation, SQLLEN offset, long size)
{
    long n;
    switch (orientation) {
    case SQL_FETCH_NEXT:
        if (cur->total == 0)
            return SQL_NO_DATA;
        if (cur->rowp < 0)
            cur->rowp = -1;
        switch (row_exists(cur, cur->rowp < 0 ? 0 : cur->rowp)) {
        case -1:
            return SQL_ERROR;
        case 0:
            cur->rowp = cur->rowprs = cur->total;
            return SQL_NO_DATA;
        }
        return 0;
    case SQL_FETCH_PRIOR:
        if (cur->total == 0 || cur->rowp <= 0) {
            cur->rowp = cur->rowprs = -1;
            return SQL_NO_DATA;
        }
        cur->rowp -= size + 1;
        if (cur->rowp < -1) {
            cur->rowp = cur->rowprs = -1;
            return SQL_NO_DATA;
        }
        return 0;
    case SQL_FETCH_FIRST:
        if (cur->total == 0)
            return SQL_NO_DATA;
        cur->rowp = -1;
        return 0;
    case SQL_FETCH_LAST:
        if ((n = vo_cursor_total(cur)) < 0)
            return SQL_ERROR;
        if (n == 0)
            return SQL_NO_DATA;
        cur->rowp = n - size - 1;
        if (cur->rowp < -1)
            cur->rowp = -1;
        return 0;
    case SQL_FETCH_ABSOLUTE:
        if (offset == 0) {
            cur->rowp = cur->rowprs = -1;
            return SQL_NO_DATA;
        }
        if (offset < 0) {
            if ((n = vo_cursor_total(cur)) < 0)
                return SQL_ERROR;
            if (-offset <= n) {
                cur->rowp = n + offset - 1;
                return 0;
            }
            cur->rowp = cur->rowprs = -1;
            return SQL_NO_DATA;
        }
        switch (row_exists(cur, offset - 1)) {
        case -1:
            return SQL_ERROR;
        case 0:
            cur->rowp = cur->rowprs = cur->total;
            return SQL_NO_DATA;
        }
        cur->rowp = offset - 2;
        return 0;
    case SQL_FETCH_RELATIVE:
        cur->rowp += offset * size - 1;
        if (offset >= 0) {
            if (cur->rowp >= 0) {
                switch (row_exists(cur, cur->rowp)) {
                case -1:
                    return SQL_ERROR;
                case 0:
                    cur->rowp = cur->rowprs = cur->total;
                    return SQL_NO_DATA;
                }
            }
        } else if (cur->rowp < -1) {
            cur->rowp = cur->rowprs = -1;
            return SQL_NO_DATA;
        }
        return 0;
    default:
        cur->status0[0] = SQL_ROW_ERROR;
        return SQL_ERROR;
    }
}

SQLRETURN vo_cursor_fetch(struct vo_stmt *s, SQLSMALLINT orientation, SQLLEN offset,
                          int extended, SQLULEN *rowcount, SQLUSMALLINT *rowstatus)
{
    struct vo_cursor *cur = s->cur;
    struct rowset r;
    SQLRETURN ret = SQL_SUCCESS;
    SQLULEN i = 0;
    int withinfo = 0;

    read_rowset(s->stmt, &r);
    if (extended)
        r.status = NULL;  /* SQLExtendedFetch reports through its own argument */
    if (cur->status_len < r.size) {
        SQLUSMALLINT *grown = realloc(cur->status0, sizeof *grown * r.size);
        if (!grown) {
            vo_stmt_diag_set(s, -1, vo_cursor_state(cur, "HY001", "S1001"), "out of memory");
            return SQL_ERROR;
        }
        cur->status0 = grown;
        cur->status_len = r.size;
    }
    for (SQLULEN k = 0; k < r.size; k++)
        cur->status0[k] = SQL_ROW_NOROW;
    if (r.status)
        memcpy(r.status, cur->status0, sizeof *r.status * r.size);
    cur->row_count0 = 0;
    if (r.fetched)
        *r.fetched = 0;

    SQLRETURN where = position(cur, orientation, offset, (long)r.size);
    if (where == SQL_NO_DATA) {
        ret = SQL_NO_DATA;
        goto report;
    }
    if (where != 0) {
        ret = where;
        goto report;
    }
    cur->rowprs = cur->rowp + 1;
    for (; i < r.size; i++) {
        ++cur->rowp;
        int found = row_exists(cur, cur->rowp);
        if (found < 0) {
            ret = SQL_ERROR;
            break;
        }
        if (!found) {
            if (cur->total >= 0 && cur->rowp > cur->total)
                cur->rowp = cur->total;
            break;
        }
        ret = bind_row(cur, &r, i, &withinfo);
        if (!SQL_SUCCEEDED(ret))
            break;
    }
    if (i == 0) {
        if (SQL_SUCCEEDED(ret))
            ret = SQL_NO_DATA;
        goto report;
    }
    if (SQL_SUCCEEDED(ret))
        ret = withinfo ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    if (r.status)
        memcpy(r.status, cur->status0, sizeof *r.status * r.size);
    cur->row_count0 = i;
    if (r.fetched)
        *r.fetched = i;
report:
    if (extended) {
        if (rowstatus)
            memcpy(rowstatus, cur->status0, sizeof *rowstatus * r.size);
        if (rowcount)
            *rowcount = cur->row_count0;
    }
    return ret;
}

SQLRETURN vo_cursor_get_data(struct vo_stmt *s, SQLUSMALLINT col, SQLSMALLINT type,
                             SQLPOINTER value, SQLLEN len, SQLLEN *lenp)
{
    struct vo_cursor *cur = s->cur;
    if (col < 1 || col > cur->ncols) {
        vo_stmt_diag_set(s, -1, vo_cursor_state(cur, "07009", "S1002"), "invalid column");
        return SQL_ERROR;
    }
    return row_data(cur, col - 1, type, value, len, lenp, 1);
}

SQLRETURN vo_cursor_set_pos(struct vo_stmt *s, SQLSETPOSIROW row, SQLUSMALLINT operation)
{
    struct vo_cursor *cur = s->cur;
    if (operation != SQL_POSITION) {
        vo_stmt_diag_set(s, -1, vo_cursor_state(cur, "HYC00", "S1C00"),
                         "the cursor is read-only");
        return SQL_ERROR;
    }
    if (row < 1 || row > cur->row_count0) {
        vo_stmt_diag_set(s, -1, vo_cursor_state(cur, "HY107", "S1107"), "row out of range");
        return SQL_ERROR;
    }
    cur->rowp = cur->rowprs + (long)row - 1;
    for (int i = 0; i < cur->ncols; i++)
        cur->offs[i] = 0;
    return SQL_SUCCESS;
}
