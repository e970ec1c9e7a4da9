/*
 * Inside a served cursor: where its rows come from (cursor.c) and how they
 * reach the client (fetch.c).
 */
#ifndef ACCESS_STANDIN_CURSOR_ROWS_H
#define ACCESS_STANDIN_CURSOR_ROWS_H

#include "cursor.h"
#include "params.h"

struct vo_cursor {
    struct vo_stmt *owner;
    char *sql;
    size_t sql_len;
    struct vo_values values;    /* its parameters' values when it opened */
    int ncols;
    SQLSMALLINT *sqltype;       /* as the real driver describes the columns */
    int *nosign;
    int odbc3;

    /* Rows read as the client goes (st != NULL): st reads ahead, and when
     * the client goes back a second statement reads again from the start
     * (or from where it stopped before), so st keeps its place ... */
    sqlite3_stmt *st;
    struct vo_stream {
        sqlite3_stmt *st;
        long at;                /* index of its current row, -1 before the first */
        int done;               /* it has run to its end */
    } stream[2];                /* stream[0].st is st */
    int on;                     /* the stream on the current row */
    long seen;                  /* the last row known to exist */
    long at;                    /* index of the current row */
    unsigned row_gen;           /* changes with every move */
    unsigned *cell_gen;         /* per column: row_gen of cell_text */
    const char **cell_text;     /* per column: vo_cursor_cell's answer */
    char **hex;                 /* per column: a BLOB's text form */
    size_t *hex_cap;
    /* ... or all of them kept in memory (st == NULL). */
    char **kept;

    long total;                 /* number of rows, -1 while unknown */

    /* The position as the real driver counts it: rowp is the current row,
     * rowprs the first of the row set, both -1 before the first row. */
    long rowp, rowprs;
    long *offs;                 /* per column: how much SQLGetData handed out */
    SQLUSMALLINT *status0;      /* row status of the last fetch */
    SQLULEN status_len;
    SQLULEN row_count0;         /* rows in the last row set */
};

/* Makes row K the current row of the source: 1 when it exists, 0 when it
 * is past the end, -1 when reading failed (diagnostic set). */
int vo_cursor_seek(struct vo_cursor *cur, long k);
/* The number of rows, reading to the end if need be; -1 on failure. */
long vo_cursor_total(struct vo_cursor *cur);
/* Column COL of the row last sought, in the real driver's text form:
 * NULL for SQL NULL, X'hex' for a BLOB, else SQLite's text. */
const char *vo_cursor_cell(struct vo_cursor *cur, int col);

/* X'..', the real driver's text form of a BLOB, in *BUF. */
const char *vo_blob_text(sqlite3_value *v, char **buf, size_t *cap);

/* Keeps the connection's snapshot while its results stream (snapshot.c);
 * a result that stops streaming says so. */
void vo_pin(struct vo_conn *c);
void vo_stream_ended(struct vo_conn *c);

/* Conversions (convert.c).  The C type SQL_C_DEFAULT stands for, given the
 * column's SQL type; the buffer size of a fixed-size C type (else 0). */
SQLSMALLINT vo_default_c_type(SQLSMALLINT type, SQLSMALLINT sqltype, int nosign);
SQLLEN vo_fixed_size(SQLSMALLINT type);
/* Notes a truncated value on the cursor's statement. */
void vo_truncated(struct vo_cursor *cur);
/* Column COL of row rowp into a client buffer, converted to TYPE; PARTIAL
 * for SQLGetData, which continues where an earlier call stopped. */
SQLRETURN vo_row_data(struct vo_cursor *cur, int col, SQLSMALLINT type, SQLPOINTER val,
                      SQLLEN len, SQLLEN *lenp, int partial);

/* SQLSTATE by the environment's ODBC version. */
const char *vo_cursor_state(const struct vo_cursor *cur, const char *odbc3, const char *odbc2);

#endif
