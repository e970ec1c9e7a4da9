/*
 * The Access driver's reading of a statement, before any database sees it.
 *
 * Refused, as its documentation says: more than 65,000 characters; string
 * constants in double quotes; a string constant over 255 characters; a '|'
 * anywhere (in a constant or not); ESCAPE in a LIKE; a second statement
 * after ';'; what WHERE clauses may not hold (access_where.c).  Translated
 * for SQLite: the Access types of CREATE TABLE and ALTER TABLE ... ADD, so
 * that a COUNTER numbers the rows itself, a TEXT(n) refuses a longer value,
 * a record refuses more characters than the driver takes, and a MEMO
 * describes itself as a long text; the escape {fn CONVERT(x, SQL_VARCHAR)}.
 *
 * Text is GBK: a byte 0x81-0xFE and the byte after it are one character,
 * whatever that second byte looks like.
 */
#include <ctype.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "access_sql.h"
#include "sql_tokens.h"

size_t vo_gbk_chars(const char *text, size_t len)
{
    size_t n = 0;
    for (size_t i = 0; i < len; i += vo_char_len(text, i, len))
        n++;
    return n;
}

int vo_refuse(struct vo_refusal *why, const char *state3, const char *state2, const char *fmt, ...)
{
    va_list ap;
    why->state3 = state3;
    why->state2 = state2;
    va_start(ap, fmt);
    vsnprintf(why->message, sizeof why->message, fmt, ap);
    va_end(ap);
    return 0;
}

#define SYNTAX "42000", "37000"
#define GENERAL "HY000", "S1000"

/* Whether the GBK text holds '|' as a character of its own. */
static int has_pipe(const char *s, size_t at, size_t len)
{
    for (size_t i = at; i < at + len; i += vo_char_len(s, i, at + len))
        if (s[i] == '|')
            return 1;
    return 0;
}

/* The documented refusals, token by token (TOKENS[0..N)). */
static int check_tokens(const char *s, const struct vo_token *tokens, size_t n,
                        struct vo_refusal *why)
{
    int ended = 0;

    for (size_t k = 0; k < n; k++) {
        const struct vo_token t = tokens[k];
        if (ended)
            return vo_refuse(why, SYNTAX, "characters found after the end of the statement: the "
                                          "Access driver runs one statement at a time");
        switch (t.kind) {
        case K_STRING: {
            size_t body = t.len >= 2 && s[t.at + t.len - 1] == '\'' ? t.len - 2 : t.len - 1;
            size_t chars = vo_gbk_chars(s + t.at + 1, body);
            for (size_t k = t.at + 1; k + 1 < t.at + 1 + body; k++)
                if (s[k] == '\'' && s[k + 1] == '\'')
                    chars--, k++;  /* '' is one quote */
            if (has_pipe(s, t.at, t.len))
                return vo_refuse(why, SYNTAX, "a '|' cannot be used in a string constant of the "
                                              "Access driver; pass the value as a parameter");
            if (chars > VO_MAX_LITERAL_CHARS)
                return vo_refuse(why, GENERAL, "a string constant of %zu characters: the Access "
                                               "driver takes at most %d; pass the value as a "
                                               "parameter", chars, VO_MAX_LITERAL_CHARS);
            break;
        }
        case K_DQUOTED:
            return vo_refuse(why, SYNTAX, "string constants take single quotes with the Access "
                                          "driver, names back quotes or brackets: %.*s",
                             (int)(t.len > 40 ? 40 : t.len), s + t.at);
        case K_NAME:
            if (has_pipe(s, t.at, t.len))
                return vo_refuse(why, SYNTAX,
                                 "a '|' cannot be used in a name with the Access driver");
            break;
        case K_WORD:
            if (vo_is_word(s, &t, "ESCAPE"))
                return vo_refuse(why, SYNTAX, "the Access driver has no ESCAPE clause for LIKE; "
                                              "a bracket list such as [%%] matches a wildcard "
                                              "character itself");
            break;
        case K_PUNCT:
            if (s[t.at] == '|')
                return vo_refuse(why, SYNTAX, "a '|' cannot be used in a statement of the Access "
                                              "driver");
            if (s[t.at] == ';')
                ended = 1;
            break;
        }
    }
    return 1;
}

/* ---- DDL ---- */

enum access_type { T_TEXT, T_LONG_TEXT, T_COUNTER };

static const struct {
    const char *name;
    enum access_type type;
} access_types[] = {
    {"TEXT", T_TEXT},          {"VARCHAR", T_TEXT},       {"MEMO", T_LONG_TEXT},
    {"LONGTEXT", T_LONG_TEXT}, {"LONGCHAR", T_LONG_TEXT}, {"NOTE", T_LONG_TEXT},
    {"COUNTER", T_COUNTER},    {"AUTOINCREMENT", T_COUNTER},
};

static int find_type(const char *s, const struct vo_token *t)
{
    for (size_t i = 0; i < sizeof access_types / sizeof access_types[0]; i++)
        if (vo_is_word(s, t, access_types[i].name))
            return (int)i;
    return -1;
}

/* The translation being written: the statement's bytes up to COPIED are in. */
struct out {
    const char *sql;
    char *buf;
    size_t used, cap, copied;
    int failed;
    /* The text columns of a CREATE TABLE, for its record check. */
    const struct vo_token *texts[VO_MAX_TABLE_COLUMNS];
    size_t ntexts;
};

static void put(struct out *o, const char *bytes, size_t n)
{
    if (o->failed)
        return;
    if (o->used + n + 1 > o->cap) {
        size_t cap = (o->used + n + 1) * 2;
        char *grown = realloc(o->buf, cap);
        if (!grown) {
            o->failed = 1;
            return;
        }
        o->buf = grown;
        o->cap = cap;
    }
    memcpy(o->buf + o->used, bytes, n);
    o->used += n;
    o->buf[o->used] = '\0';
}

/* Copies the statement up to byte AT, then goes on from byte RESUME. */
static void copy_to(struct out *o, size_t at, size_t resume)
{
    if (at > o->copied)
        put(o, o->sql + o->copied, at - o->copied);
    o->copied = resume;
}

static void put_text(struct out *o, const char *text)
{
    put(o, text, strlen(text));
}

/* One column definition, tokens [A, B): its Access type in SQLite's words. */
static int column(struct out *o, const struct vo_token *t, size_t a, size_t b, int adding,
                  struct vo_refusal *why)
{
    const char *s = o->sql;
    int which = b - a >= 2 ? find_type(s, &t[a + 1]) : -1;
    if (which < 0)
        return 1;
    enum access_type type = access_types[which].type;
    const char *type_name = access_types[which].name;
    size_t after = a + 2;  /* the first token after the type and its size */
    long size = 0;
    if (after < b && vo_is_punct(s, &t[after], '(')) {
        size_t close = vo_closing(s, t, after, b);
        int one_number = close == after + 2 && t[after + 1].kind == K_WORD &&
                         strspn(s + t[after + 1].at, "0123456789") == t[after + 1].len;
        if (type != T_TEXT || !one_number)
            return vo_refuse(why, SYNTAX, "%s takes %s here", type_name,
                             type == T_TEXT ? "one size, such as TEXT(50)" : "no size or seed");
        size = strtol(s + t[after + 1].at, NULL, 10);
        after = close < b ? close + 1 : b;
    }
    size_t end = t[b - 1].at + t[b - 1].len;
    copy_to(o, t[a + 1].at, after < b ? t[after].at : end);
    switch (type) {
    case T_TEXT: {
        /* TEXT alone (or of size 0) holds 255 characters, and no more. */
        if (size > VO_MAX_TEXT_CHARS)
            return vo_refuse(why, GENERAL, "%s(%ld): a text column holds at most %d characters; "
                                           "use MEMO for longer text",
                             type_name, size, VO_MAX_TEXT_CHARS);
        char decl[48];
        snprintf(decl, sizeof decl, "varchar(%ld)%s", size ? size : VO_MAX_TEXT_CHARS,
                 after < b ? " " : "");
        put_text(o, decl);
        copy_to(o, end, end);
        /* The name as written, and bare (its quotes off) for messages. */
        const struct vo_token *name = &t[a];
        size_t quoted = name->kind == K_NAME ? 1 : 0;
        snprintf(decl, sizeof decl, ", %ld, '", size ? size : VO_MAX_TEXT_CHARS);
        if (!adding && o->ntexts < VO_MAX_TABLE_COLUMNS)
            o->texts[o->ntexts++] = name;
        put_text(o, " CHECK (" VO_TEXT_FITS_FUNCTION "(");
        put(o, s + name->at, name->len);
        put_text(o, decl);
        for (size_t k = name->at + quoted; k < name->at + name->len - quoted; k++)
            put(o, s[k] == '\'' ? "''" : s + k, 1 + (s[k] == '\''));
        put_text(o, "'))");
        break;
    }
    case T_LONG_TEXT: {
        char decl[48];
        snprintf(decl, sizeof decl, "longvarchar(%ld)%s", VO_LONG_TEXT_SIZE, after < b ? " " : "");
        put_text(o, decl);
        break;
    }
    case T_COUNTER:
        if (adding)
            return vo_refuse(why, GENERAL, "the stand-in makes a COUNTER column only with its "
                                           "table (CREATE TABLE)");
        /* SQLite numbers rows itself only in its primary key, which this
         * says already. */
        put_text(o, "integer primary key autoincrement");
        size_t key = b;
        for (size_t k = after; k + 1 < b && key == b; k++)
            if (vo_is_word(s, &t[k], "PRIMARY") && vo_is_word(s, &t[k + 1], "KEY"))
                key = k;
        if (after < b && !(key == after && key + 2 == b))
            put_text(o, " ");
        if (key < b)
            copy_to(o, t[key].at, t[key + 1].at + t[key + 1].len);
        break;
    }
    return 1;
}

/* CREATE TABLE name (element, ...) and ALTER TABLE name ADD [COLUMN] element. */
static int translate_ddl(struct out *o, const struct vo_token *t, size_t n, struct vo_refusal *why)
{
    const char *s = o->sql;
    if (vo_is_word(s, &t[0], "ALTER")) {
        size_t a = 4;
        if (n < 5 || !vo_is_word(s, &t[3], "ADD"))
            return 1;
        if (vo_is_word(s, &t[4], "COLUMN"))
            a = 5;
        size_t b = n;
        while (b > a && vo_is_punct(s, &t[b - 1], ';'))
            b--;
        return b > a ? column(o, t, a, b, 1, why) : 1;
    }
    size_t open = 2;
    while (open < n && !vo_is_punct(s, &t[open], '('))
        open++;
    size_t close = vo_closing(s, t, open, n), columns = 0;
    int depth = 0;
    for (size_t a = open + 1, k = open + 1; k <= close && k < n; k++) {
        if (k < close) {
            depth += vo_is_punct(s, &t[k], '(') - vo_is_punct(s, &t[k], ')');
            if (depth != 0 || !vo_is_punct(s, &t[k], ','))
                continue;
        }
        if (a < k && !(vo_is_word(s, &t[a], "CONSTRAINT") || vo_is_word(s, &t[a], "PRIMARY") ||
                       vo_is_word(s, &t[a], "UNIQUE") || vo_is_word(s, &t[a], "FOREIGN") ||
                       vo_is_word(s, &t[a], "CHECK"))) {
            if (++columns > VO_MAX_TABLE_COLUMNS)
                return vo_refuse(why, GENERAL,
                                 "a table of the Access driver has at most %d columns",
                                 VO_MAX_TABLE_COLUMNS);
            if (!column(o, t, a, k, 0, why))
                return 0;
        }
        a = k + 1;
    }
    /* A record holds at most so many characters outside its long texts. */
    if (o->ntexts && close < n) {
        copy_to(o, t[close].at, t[close].at);
        put_text(o, ", CHECK (" VO_RECORD_FITS_FUNCTION "(");
        for (size_t i = 0; i < o->ntexts; i++) {
            if (i % VO_RECORD_CHARS_ARGS == 0)
                put_text(o, i ? ") + " VO_RECORD_CHARS_FUNCTION "(" : VO_RECORD_CHARS_FUNCTION "(");
            else
                put_text(o, ", ");
            put(o, s + o->texts[i]->at, o->texts[i]->len);
        }
        put_text(o, ")))");
    }
    return 1;
}

/* The escape {fn CONVERT(value, SQL_VARCHAR)} (or SQL_CHAR) in SQLite's
 * words, which the real driver would pass on without its braces. */
static void translate_escapes(struct out *o, const struct vo_token *t, size_t n)
{
    const char *s = o->sql;
    for (size_t k = 0; k + 4 < n; k++) {
        if (!vo_is_punct(s, &t[k], '{') || !vo_is_word(s, &t[k + 1], "fn") ||
            !vo_is_word(s, &t[k + 2], "CONVERT") || !vo_is_punct(s, &t[k + 3], '('))
            continue;
        size_t close = vo_closing(s, t, k + 3, n);
        if (close >= n || close + 1 >= n || !vo_is_punct(s, &t[close + 1], '}') ||
            close < k + 7 || !vo_is_punct(s, &t[close - 2], ',') ||
            !(vo_is_word(s, &t[close - 1], "SQL_VARCHAR") ||
              vo_is_word(s, &t[close - 1], "SQL_CHAR")))
            continue;
        copy_to(o, t[k].at, t[close + 1].at + 1);
        put_text(o, "cast(");
        put(o, s + t[k + 4].at, t[close - 2].at - t[k + 4].at);
        put_text(o, " as text)");
        k = close + 1;
    }
}

int vo_access_sql(const char *sql, size_t len, const struct vo_schema *schema, char **out,
                  size_t *out_len, struct vo_refusal *why)
{
    *out = NULL;
    *out_len = 0;
    size_t chars = vo_gbk_chars(sql, len);
    if (chars > VO_MAX_STATEMENT_CHARS)
        return vo_refuse(why, GENERAL, "the statement has %zu characters; the Access driver takes "
                                       "at most 65,000", chars);
    size_t n;
    struct vo_token *t = vo_tokens(sql, len, &n);
    if (!t)
        return -1;
    if (!check_tokens(sql, t, n, why)) {
        free(t);
        return 0;
    }
    struct out *o = calloc(1, sizeof *o);
    if (!o) {
        free(t);
        return -1;
    }
    o->sql = sql;
    int ok = vo_where_check(sql, t, n, schema, why);
    if (ok && n >= 2 && (vo_is_word(sql, &t[0], "CREATE") || vo_is_word(sql, &t[0], "ALTER")) &&
        vo_is_word(sql, &t[1], "TABLE"))
        ok = translate_ddl(o, t, n, why);
    else if (ok && memchr(sql, '{', len))
        translate_escapes(o, t, n);
    free(t);
    if (ok && o->copied > 0) {
        copy_to(o, len, len);
        if (o->failed) {
            free(o->buf);
            free(o);
            return -1;
        }
        *out = o->buf;
        *out_len = o->used;
        free(o);
        return 1;
    }
    free(o->buf);
    free(o);
    return ok;
}
