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
/* The size it reports for a long text (MEMO) column. */
#define VO_LONG_TEXT_SIZE 1073741823L

/* The SQLite function a translated TEXT(n) column checks its values with:
 * vo_text_fits(value, n, column name) is 1, or fails the statement with a
 * message starting VO_TOO_LONG_MESSAGE. */
#define VO_TEXT_FITS_FUNCTION "vo_text_fits"
#define VO_TOO_LONG_MESSAGE "String data, right truncated"

/* Why a statement was refused: SQLSTATEs for ODBC 3 and ODBC 2. */
struct vo_refusal {
    const char *state3, *state2;
    char message[320];
};

/*
 * Checks the statement SQL (LEN bytes, GBK) the way the Access driver reads
 * it and translates its Access DDL (COUNTER, TEXT(n), MEMO) for SQLite.
 * Returns 1 when the statement may run: *OUT is then a translation for
 * free() with its length in *OUT_LEN, or NULL when the text runs as it is.
 * Returns 0 with the reason in WHY when the driver would refuse it, and -1
 * when memory ran out.
 */
int vo_access_sql(const char *sql, size_t len, char **out, size_t *out_len,
                  struct vo_refusal *why);

/* Characters of TEXT (LEN bytes), a GBK double-byte character as one. */
size_t vo_gbk_chars(const char *text, size_t len);

#ifdef __cplusplus
}
#endif

#endif
