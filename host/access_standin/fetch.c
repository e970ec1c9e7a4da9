/*
 * Handing rows of a served cursor to the client, by the real driver's rules:
 * its row-set positions (scrolling backwards included), bound columns, row
 * status, and SQLGetData (conversions in convert.c).
 */
#include <stdlib.h>
#include <string.h>

#include "cursor_rows.h"
#include "standin.h"

/* The real driver's row-set attributes of a statement. */
struct rowset {
    /* The row-array size, at least 1 after read_rowset, so each fetch tries at least one row. */
    SQLULEN size;
    SQLUSMALLINT *status;
    SQLULEN *fetched;
    /* SQL_BIND_BY_COLUMN, or for row-wise binding the byte size of one row's structure; bind_row
       takes its stride from it. */
    SQLULEN bind_type;
    SQLULEN *bind_offset;
};

/* Asks the real driver for the attribute on the same handle, so settings the client made through
   it apply here; value starts at 0, so a failed call reads as 0 (a null pointer, or column-wise
   binding). */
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
    /* These pointers are the client's own buffers, kept by the real driver as attributes; NULL
       when the client set none. */
    r->status = (SQLUSMALLINT *)attr(stmt, SQL_ATTR_ROW_STATUS_PTR);
    r->fetched = (SQLULEN *)attr(stmt, SQL_ATTR_ROWS_FETCHED_PTR);
    r->bind_type = attr(stmt, SQL_ATTR_ROW_BIND_TYPE);
    r->bind_offset = (SQLULEN *)attr(stmt, SQL_ATTR_ROW_BIND_OFFSET_PTR);
}

/* The bound columns of row-set row RSI, from the current row. */
static SQLRETURN bind_row(struct vo_cursor *cur, const struct rowset *r, SQLULEN rsi, int *withinfo)
{
    struct vo_stmt *s = cur->owner;
    SQLRETURN ret = SQL_SUCCESS;

    /* The row counts as fetched unless seeking or a conversion fails; vo_cursor_seek moves the
       source to rowp, so vo_cursor_cell and vo_row_data read that row. */
    cur->status0[rsi] = SQL_ROW_SUCCESS;
    if (vo_cursor_seek(cur, cur->rowp) < 0) {
        cur->status0[rsi] = SQL_ROW_ERROR;
        return SQL_ERROR;
    }
    for (int i = 0; i < cur->ncols; i++) {
        /* Every column's SQLGetData offset starts again at 0 on a new row, bound or not; columns
           past the bound ones are skipped. */
        cur->offs[i] = 0;
        if (i >= s->nbinds)
            continue;
        const struct vo_binding *b = &s->binds[i];
        SQLSMALLINT type = vo_default_c_type(b->type, cur->sqltype[i], 0);
        /* Fixed-size C types ignore the bound buffer length and use their own size. */
        SQLLEN max = vo_fixed_size(type) ? vo_fixed_size(type) : b->max;
        char *dp = NULL;
        SQLLEN *lp = NULL;
        if (b->value) {
            /* With column-wise binding the stride is the element size: max 32 and rsi 2 give
               value+64; row-wise with bind_type 48 gives value+96, then the bind offset is added. */
            dp = (char *)b->value + (r->bind_type != SQL_BIND_BY_COLUMN ? r->bind_type : (SQLULEN)max) * rsi;
            if (r->bind_offset)
                dp += *r->bind_offset;
        }
        if (b->lenp) {
            /* Column-wise indicators form an SQLLEN array indexed by rsi; row-wise ones move by
               bind_type bytes, like the data. */
            lp = r->bind_type != SQL_BIND_BY_COLUMN ? (SQLLEN *)((char *)b->lenp + r->bind_type * rsi)
                                                    : b->lenp + rsi;
            if (r->bind_offset)
                lp = (SQLLEN *)((char *)lp + *r->bind_offset);
        }
        if (!dp && !lp)
            continue;
        /* Character data, both buffers present, room for at least the terminator, and the data not
           starting one SQLINTEGER past the indicator: copied directly; every other case goes
           through vo_row_data. */
        if (type == SQL_C_CHAR && dp && lp && max > 0 && (SQLINTEGER *)lp + 1 != (SQLINTEGER *)dp) {
            /* The common case, row_data's rules for it without its detours:
             * the bytes that fit, a terminator, the whole length. */
            const char *data = vo_cursor_cell(cur, i);
            if (!data) {
                *dp = '\0';
                *lp = SQL_NULL_DATA;
                continue;
            }
            /* For example max 8 and the cell "abcdefghij" (dlen 10): n is 7, the buffer gets
               "abcdefg" plus a terminator, and the indicator 10. */
            size_t dlen = strlen(data), n = dlen < (size_t)max - 1 ? dlen : (size_t)max - 1;
            memcpy(dp, data, n);
            dp[n] = '\0';
            *lp = (SQLLEN)dlen;
            if (n < dlen) {
                vo_truncated(cur);
                *withinfo = 1;
                cur->status0[rsi] = SQL_ROW_SUCCESS_WITH_INFO;
                ret = SQL_SUCCESS_WITH_INFO;
            }
            continue;
        }
        /* partial 0 makes vo_row_data write the value from its start. */
        ret = vo_row_data(cur, i, type, dp, max, lp, 0);
        /* An error ends the row and leaves its later columns unwritten. */
        if (!SQL_SUCCEEDED(ret)) {
            cur->status0[rsi] = SQL_ROW_ERROR;
            return ret;
        }
        /* ret is replaced column by column, so withinfo is what keeps the info of an earlier
           column; vo_cursor_fetch rebuilds its answer from it. */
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
    /* A known total settles it; a streamed row at or before seen is known without seeking, so no
       second stream has to read from the start. */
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
        /* A total of -1 (still unknown) goes on, and the fetch loop finds whether a row exists. */
        if (cur->total == 0)
            return SQL_NO_DATA;
        /* Any negative rowp becomes -1, so row 0 is checked before the first row set. */
        if (cur->rowp < 0)
            cur->rowp = -1;
        switch (row_exists(cur, cur->rowp < 0 ? 0 : cur->rowp)) {
        case -1:
            return SQL_ERROR;
        case 0:
            /* Both positions park at total, so a later NEXT keeps answering SQL_NO_DATA. */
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
        /* Landing exactly on -1 starts the set at row 0; below that lies before the first row. */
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
        /* For example 25 rows and size 10 give rowp 14, so the set holds rows 15 to 24; fewer rows
           than size clamp to -1 and start at row 0. */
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
                /* Counted from the end: 25 rows and offset -3 give rowp 21, so the set starts at
                   row 22, the third from last. */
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
        /* offset is 1-based: row offset-1 must exist, and rowp sits just before it. */
        cur->rowp = offset - 2;
        return 0;
    case SQL_FETCH_RELATIVE:
        /* A non-negative offset checks the row at the new rowp, if any; a negative one landing
           below -1 lies before the first row. */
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
        /* status0 has at least one entry, since vo_cursor_fetch sized it to r.size before this
           call. */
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
    /* status0 only grows; it is kept past the fetch for SQLSetPos and SQLExtendedFetch. */
    if (cur->status_len < r.size) {
        SQLUSMALLINT *grown = realloc(cur->status0, sizeof *grown * r.size);
        if (!grown) {
            vo_stmt_diag_set(s, -1, vo_cursor_state(cur, "HY001", "S1001"), "out of memory");
            return SQL_ERROR;
        }
        cur->status0 = grown;
        cur->status_len = r.size;
    }
    /* Every row starts as SQL_ROW_NOROW and is copied out at once, so SQL_NO_DATA or an early
       error leaves the client's array showing no rows. */
    for (SQLULEN k = 0; k < r.size; k++)
        cur->status0[k] = SQL_ROW_NOROW;
    if (r.status)
        memcpy(r.status, cur->status0, sizeof *r.status * r.size);
    /* row_count0 at 0 makes SQLSetPos refuse every row until a fetch returns some. */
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
    /* position left rowp just before the set; the loop advances it before each row, so it ends on
       the last row read. */
    cur->rowprs = cur->rowp + 1;
    for (; i < r.size; i++) {
        ++cur->rowp;
        int found = row_exists(cur, cur->rowp);
        if (found < 0) {
            ret = SQL_ERROR;
            break;
        }
        if (!found) {
            /* After a short set rowp rests at total, so the next SQL_FETCH_NEXT finds no row
               there. */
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
    /* Rebuilt from withinfo, since bind_row's last ret may be SQL_SUCCESS after an earlier column
       gave info. */
    if (SQL_SUCCEEDED(ret))
        ret = withinfo ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    if (r.status)
        memcpy(r.status, cur->status0, sizeof *r.status * r.size);
    cur->row_count0 = i;
    if (r.fetched)
        *r.fetched = i;
report:
    /* Reached on every path, SQL_NO_DATA and errors included, so SQLExtendedFetch's arguments
       always show the last status and count. */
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
    /* Columns are 1-based; column 0 is refused. */
    if (col < 1 || col > cur->ncols) {
        vo_stmt_diag_set(s, -1, vo_cursor_state(cur, "07009", "S1002"), "invalid column");
        return SQL_ERROR;
    }
    /* partial 1 continues from the column's offset, which bind_row and SQLSetPos reset. */
    return vo_row_data(cur, col - 1, type, value, len, lenp, 1);
}

SQLRETURN vo_cursor_set_pos(struct vo_stmt *s, SQLSETPOSIROW row, SQLUSMALLINT operation)
{
    struct vo_cursor *cur = s->cur;
    if (operation != SQL_POSITION) {
        vo_stmt_diag_set(s, -1, vo_cursor_state(cur, "HYC00", "S1C00"),
                         "the cursor is read-only");
        return SQL_ERROR;
    }
    /* row is 1-based within the last row set; 0, which would mean all rows, is refused. */
    if (row < 1 || row > cur->row_count0) {
        vo_stmt_diag_set(s, -1, vo_cursor_state(cur, "HY107", "S1107"), "row out of range");
        return SQL_ERROR;
    }
    /* Makes that row current for SQLGetData, whose offsets start again. */
    cur->rowp = cur->rowprs + (long)row - 1;
    for (int i = 0; i < cur->ncols; i++)
        cur->offs[i] = 0;
    return SQL_SUCCESS;
}
