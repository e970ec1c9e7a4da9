/*
 * A served value into a client buffer, by the real driver's rules: the C
 * type SQL_C_DEFAULT stands for, the conversions from the value's text form
 * (as the real driver keeps values), truncation and partial reads.
 */
#define _GNU_SOURCE
#include <locale.h>
#include <stdlib.h>
#include <string.h>

#include "cursor_rows.h"
#include "standin.h"

/* The C type SQL_C_DEFAULT stands for, given the column's SQL type. */
SQLSMALLINT vo_default_c_type(SQLSMALLINT type, SQLSMALLINT sqltype, int nosign)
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
SQLLEN vo_fixed_size(SQLSMALLINT type)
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

void vo_truncated(struct vo_cursor *cur)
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
            vo_truncated(cur);
            if (bound && bound->lenp)
                *bound->lenp = dlen;
            return SQL_SUCCESS_WITH_INFO;
        }
        cur->offs[col] += *lenp;
    }
    if (*lenp == SQL_NO_TOTAL) {
        *lenp = dlen;
        vo_truncated(cur);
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
SQLRETURN vo_row_data(struct vo_cursor *cur, int col, SQLSMALLINT type, SQLPOINTER val,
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
    type = vo_default_c_type(type, cur->sqltype[col], cur->nosign[col]);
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

