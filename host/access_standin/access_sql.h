/*
 * Statements as the Access driver reads them: what it refuses before the
 * database sees anything, and its table definitions in SQLite's words.
 */
#ifndef ACCESS_STANDIN_ACCESS_SQL_H
#define ACCESS_STANDIN_ACCESS_SQL_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The Access driver's limits. */
#define VO_MAX_STATEMENT_CHARS 65000
#define VO_MAX_LITERAL_CHARS 255
#define VO_MAX_TEXT_CHARS 255
#define VO_MAX_TABLE_COLUMNS 255
#define VO_MAX_WHERE_CLAUSES 40
/* Characters of a record outside its long text (MEMO) columns. */
#define VO_MAX_RECORD_CHARS 2000
/* The size it reports for a long text (MEMO) column. */
#define VO_LONG_TEXT_SIZE 1073741823L

/* The SQLite function a translated TEXT(n) column checks its values with:
 * vo_text_fits(value, n, column name) is 1, or fails the statement with a
 * message starting VO_TOO_LONG_MESSAGE. */
#define VO_TEXT_FITS_FUNCTION "vo_text_fits"
#define VO_TOO_LONG_MESSAGE "String data, right truncated"

/* The SQLite functions a translated CREATE TABLE checks its records with:
 * vo_record_fits(characters) is 1, or fails the statement with the driver's
 * message VO_RECORD_TOO_LARGE_MESSAGE; vo_record_chars(text column, ...)
 * counts the characters of up to VO_RECORD_CHARS_ARGS columns. */
#define VO_RECORD_FITS_FUNCTION "vo_record_fits"
#define VO_RECORD_CHARS_FUNCTION "vo_record_chars"
#define VO_RECORD_CHARS_ARGS 100
#define VO_RECORD_TOO_LARGE_MESSAGE "Record is too large."

/* Why a statement was refused: SQLSTATEs for ODBC 3 and ODBC 2. */
struct vo_refusal {
    const char *state3, *state2;
    char message[320];
};

/* What the statement check asks of the database: whether NAME (LEN bytes,
 * no quotes) names a long text (MEMO) column of one of its tables. */
struct vo_schema {
    int (*long_text)(void *ctx, const char *name, size_t len);
    void *ctx;
};

/*
 * Checks the statement SQL (LEN bytes, GBK) the way the Access driver reads
 * it and translates what SQLite would read otherwise: its Access DDL
 * (COUNTER, TEXT(n), MEMO) and the escape {fn CONVERT(value, SQL_VARCHAR)}.
 * SCHEMA may be NULL: then no column is known to be long text.
 * Returns 1 when the statement may run: *OUT is then a translation for
 * free() with its length in *OUT_LEN, or NULL when the text runs as it is.
 * Returns 0 with the reason in WHY when the driver would refuse it, and -1
 * when memory ran out.
 */
int vo_access_sql(const char *sql, size_t len, const struct vo_schema *schema, char **out,
                  size_t *out_len, struct vo_refusal *why);

/* Characters of TEXT (LEN bytes), a GBK double-byte character as one. */
size_t vo_gbk_chars(const char *text, size_t len);

/* For the parts of the check: fills WHY and returns 0. */
int vo_refuse(struct vo_refusal *why, const char *state3, const char *state2, const char *fmt, ...)
    __attribute__((format(printf, 4, 5)));

/* The limits on WHERE clauses of the tokens T[0..N) (access_where.c). */
struct vo_token;
int vo_where_check(const char *sql, const struct vo_token *t, size_t n,
                   const struct vo_schema *schema, struct vo_refusal *why);

#ifdef __cplusplus
}
#endif

#endif
