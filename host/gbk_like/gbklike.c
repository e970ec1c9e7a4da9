/*
 * The Access driver's LIKE for GBK (code page 936) text, and its text
 * columns' length check, as an SQLite loadable extension.
 *
 * The program stores GBK bytes as they come.  SQLite's own LIKE reads them as
 * UTF-8 and so misses matches, and a byte-wise LIKE would find a pattern
 * whose bytes straddle two characters.  This one walks characters: a byte
 * 0x81-0xFE starts a two-byte character (a lone one at the very end is a
 * character by itself), ASCII letters compare without case, anything else
 * exactly.  As with the Access driver: '%' matches any run of characters,
 * '_' one character, a bracket list one character of a set ([abc], a range
 * [a-c], all but a set [!abc]; [%] is a literal '%'), there is no ESCAPE,
 * and of a value longer than 255 characters only the first 255 are
 * compared.  A pattern with an unclosed or empty bracket list is an error,
 * and so is LIKE on a number, which the driver leaves unpredictable: its
 * text ({fn CONVERT(n, SQL_VARCHAR)}) is compared instead.
 */
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <string.h>

#include "access_sql.h"

#ifndef SQLITE_INNOCUOUS
#define SQLITE_INNOCUOUS 0
#endif

#define EXPORT __attribute__((visibility("default")))

/* Characters of a value LIKE looks at. */
#define LIKE_CHARS 255

static int char_len(const unsigned char *s, const unsigned char *end)
{
    return s[0] >= 0x81 && s[0] <= 0xFE && end - s >= 2 ? 2 : 1;
}

static unsigned char fold(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? (unsigned char)(c - 'A' + 'a') : c;
}

/* A character as a number: ASCII letters folded, a GBK pair lead * 256 + trail. */
static unsigned code(const unsigned char *c, int len)
{
    return len == 2 ? (unsigned)c[0] << 8 | c[1] : fold(c[0]);
}

/* Bytes of the bracket list at P ("[...]"), 0 when it is not closed or
 * names no character. */
static int list_len(const unsigned char *p, const unsigned char *pend)
{
    const unsigned char *q = p + 1;
    if (q < pend && *q == '!')
        q++;
    const unsigned char *first = q;
    while (q < pend && *q != ']')
        q += char_len(q, pend);
    return q < pend && q > first ? (int)(q - p + 1) : 0;
}

/* Whether the character C (LEN bytes) is in the list [P, P + PLEN). */
static int in_list(const unsigned char *p, int plen, const unsigned char *c, int len)
{
    const unsigned char *q = p + 1, *end = p + plen - 1;
    int negated = *q == '!';
    unsigned want = code(c, len);
    if (negated)
        q++;
    while (q < end) {
        int ql = char_len(q, end);
        unsigned lo = code(q, ql), hi = lo;
        const unsigned char *next = q + ql;
        if (next + 1 < end && *next == '-') {  /* a range; a '-' at either end is itself */
            int hl = char_len(next + 1, end);
            hi = code(next + 1, hl);
            next += 1 + hl;
        }
        if (want >= lo && want <= hi)
            return !negated;
        q = next;
    }
    return negated;
}

/* Bytes of the pattern element at P: '_', a bracket list or a character. */
static int element_len(const unsigned char *p, const unsigned char *pend)
{
    if (*p == '[') {
        int n = list_len(p, pend);
        return n ? n : 1;
    }
    return char_len(p, pend);
}

static int element_matches(const unsigned char *p, int plen, const unsigned char *c, int len)
{
    if (plen == 1 && *p == '_')
        return 1;
    if (*p == '[' && plen > 1)
        return in_list(p, plen, c, len);
    return plen == len && code(p, plen) == code(c, len);
}

/* Whether every bracket list of the pattern is closed and names a character. */
static int pattern_valid(const unsigned char *p, const unsigned char *pend)
{
    for (; p < pend; p += element_len(p, pend))
        if (*p == '[' && !list_len(p, pend))
            return 0;
    return 1;
}

/*
 * Greedy matching that, on a mismatch, retries from the latest '%' one
 * character further on.  Earlier '%'s never need revisiting, so the cost
 * stays at most pattern length times subject length.
 */
static int gbk_match(const unsigned char *pat, const unsigned char *pend,
                     const unsigned char *str, const unsigned char *send)
{
    const unsigned char *retry_pat = NULL;
    const unsigned char *retry_str = NULL;

    for (;;) {
        if (pat < pend) {
            if (*pat == '%') {
                while (pat < pend && *pat == '%')
                    pat++;
                if (pat == pend)
                    return 1;
                retry_pat = pat;
                retry_str = str;
                continue;
            }
            int plen = element_len(pat, pend);
            int slen = str < send ? char_len(str, send) : 0;
            if (slen && element_matches(pat, plen, str, slen)) {
                pat += plen;
                str += slen;
                continue;
            }
        } else if (str == send) {
            return 1;
        }
        if (!retry_pat || retry_str >= send)
            return 0;
        retry_str += char_len(retry_str, send);
        str = retry_str;
        pat = retry_pat;
    }
}

/* The end of the first LIKE_CHARS characters of [S, END). */
static const unsigned char *like_end(const unsigned char *s, const unsigned char *end)
{
    if (end - s <= LIKE_CHARS)
        return end;  /* no more bytes than characters looked at */
    for (int n = 0; n < LIKE_CHARS && s < end; n++)
        s += char_len(s, end);
    return s;
}

/* like(PATTERN, SUBJECT), which is SUBJECT LIKE PATTERN. */
static void gbk_like(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc == 3) {
        sqlite3_result_error(ctx, "the Access driver has no ESCAPE clause for LIKE", -1);
        return;
    }
    /* The subject's type is asked once: this runs for every term of every row. */
    int subject = sqlite3_value_type(argv[1]);
    if (subject == SQLITE_NULL || sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    if (subject == SQLITE_INTEGER || subject == SQLITE_FLOAT) {
        sqlite3_result_error(ctx, "LIKE on a number: the Access driver compares text only; "
                                  "compare {fn CONVERT(number, SQL_VARCHAR)} instead", -1);
        return;
    }

    const unsigned char *pat = sqlite3_value_text(argv[0]);
    int patlen = sqlite3_value_bytes(argv[0]);
    const unsigned char *str = sqlite3_value_text(argv[1]);
    int strbytes = sqlite3_value_bytes(argv[1]);
    if (!pat || !str) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    if (patlen > sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(ctx, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    /* Only a pattern with a '[' byte can hold a bad list.  (SQLite's store
     * for a constant's checked state is a list per statement: with the
     * search's 72 LIKEs looking it up would cost more than this.) */
    if (memchr(pat, '[', (size_t)patlen) && !pattern_valid(pat, pat + patlen)) {
        sqlite3_result_error(ctx, "invalid LIKE pattern: a bracket list must be closed and "
                                  "name a character ([[] matches '[')", -1);
        return;
    }
    sqlite3_result_int(ctx, gbk_match(pat, pat + patlen, str, like_end(str, str + strbytes)));
}

/* How many values this thread's length checks refused: the stand-in tells
 * its own failure from an older message still standing on the connection. */
static __thread unsigned long refused_values;

EXPORT unsigned long vo_gbklike_refused_values(void)
{
    return refused_values;
}

/* Characters of a value, a GBK double-byte character counting one. */
static int chars_of(sqlite3_value *v)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return 0;
    const unsigned char *s = sqlite3_value_text(v);
    const unsigned char *end = s + sqlite3_value_bytes(v);
    int n = 0;
    for (const unsigned char *p = s; p < end; p += char_len(p, end))
        n++;
    return n;
}

/* VO_TEXT_FITS_FUNCTION(VALUE, N, NAME): 1 when VALUE has at most N characters (a GBK
 * double-byte character counting one), else the statement fails with a
 * message naming the column NAME. */
static void text_fits(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    (void)argc;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    int max = sqlite3_value_int(argv[1]), n = chars_of(argv[0]);
    if (n <= max) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    refused_values++;
    char *message = sqlite3_mprintf(VO_TOO_LONG_MESSAGE ": %s holds at most %d characters, "
                                    "the value has %d",
                                    (const char *)sqlite3_value_text(argv[2]), max, n);
    sqlite3_result_error(ctx, message ? message : VO_TOO_LONG_MESSAGE, -1);
    sqlite3_free(message);
}

/* VO_RECORD_CHARS_FUNCTION(TEXT, ...): the characters of the texts. */
static void record_chars(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    sqlite3_int64 n = 0;
    for (int i = 0; i < argc; i++)
        n += chars_of(argv[i]);
    sqlite3_result_int64(ctx, n);
}

/* VO_RECORD_FITS_FUNCTION(N): 1 when a record's texts, N characters
 * together, are within VO_MAX_RECORD_CHARS, else the statement fails with
 * the driver's message. */
static void record_fits(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    (void)argc;
    sqlite3_int64 n = sqlite3_value_int64(argv[0]);
    if (n <= VO_MAX_RECORD_CHARS) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    refused_values++;
    char *message = sqlite3_mprintf(VO_RECORD_TOO_LARGE_MESSAGE " (%lld characters outside long "
                                    "text; the Access driver takes %d)",
                                    (long long)n, VO_MAX_RECORD_CHARS);
    sqlite3_result_error(ctx, message ? message : VO_RECORD_TOO_LARGE_MESSAGE, -1);
    sqlite3_free(message);
}

static int register_like(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_function(db, "like", 2, flags, NULL, gbk_like, NULL, NULL);

    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "like", 3, flags, NULL, gbk_like, NULL, NULL);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, VO_TEXT_FITS_FUNCTION, 3, flags, NULL, text_fits, NULL, NULL);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, VO_RECORD_FITS_FUNCTION, 1, flags, NULL, record_fits, NULL,
                                     NULL);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, VO_RECORD_CHARS_FUNCTION, -1, flags, NULL, record_chars,
                                     NULL, NULL);
    return rc;
}

/*
 * The connection this thread loaded the extension into last, kept for the
 * Access-driver stand-in: the SQLite ODBC driver opens the connection and
 * loads the extension inside one SQLDriverConnect call, and the stand-in
 * takes the connection from here right after that call returns, so that it
 * can read on the very connection the driver writes on.
 */
static __thread sqlite3 *last_db;

/* Hands over (and forgets) the connection loaded last on this thread, with
 * the SQLite routines to use on it; 0 when there is none. */
EXPORT int vo_gbklike_take_connection(sqlite3 **db, const sqlite3_api_routines **api)
{
    *db = last_db;
    *api = sqlite3_api;
    last_db = NULL;
    return *db != NULL;
}

/* The entry point SQLite derives from the file name libgbklike.so. */
EXPORT int sqlite3_gbklike_init(sqlite3 *db, char **errmsg, const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    (void)errmsg;
    int rc = register_like(db);
    if (rc == SQLITE_OK)
        last_db = db;
    return rc;
}

/* The generic entry point, for loaders that are given no name. */
EXPORT int sqlite3_extension_init(sqlite3 *db, char **errmsg, const sqlite3_api_routines *api)
{
    return sqlite3_gbklike_init(db, errmsg, api);
}
