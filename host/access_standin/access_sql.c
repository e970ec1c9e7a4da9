/*
 * The Access driver's reading of a statement, before any database sees it.
 *
 * Refused, as its documentation says: more than 65,000 characters; string
 * constants in double quotes; a string constant over 255 characters; a '|'
 * anywhere (in a constant or not); ESCAPE in a LIKE; a second statement
 * after ';'.  Translated for SQLite: the Access types of CREATE TABLE and
 * ALTER TABLE ... ADD, so that a COUNTER numbers the rows itself, a TEXT(n)
 * refuses a longer value, and a MEMO describes itself as a long text.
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

static size_t char_len(const char *s, size_t i, size_t len)
{
    unsigned char c = (unsigned char)s[i];
    return c >= 0x81 && c <= 0xFE && i + 1 < len ? 2 : 1;
}

size_t vo_gbk_chars(const char *text, size_t len)
{
    size_t n = 0;
    for (size_t i = 0; i < len; i += char_len(text, i, len))
        n++;
    return n;
}

enum kind { K_WORD, K_STRING, K_NAME, K_DQUOTED, K_PUNCT };

struct token {
    enum kind kind;
    size_t at, len;
};

static int is_word_byte(unsigned char c)
{
    return isalnum(c) || c == '_' || c >= 0x80;
}

/* Text up to the byte CLOSE (GBK-aware), which it includes when present. */
static size_t quoted_len(const char *s, size_t i, size_t len, char close)
{
    size_t j = i + 1;
    while (j < len && s[j] != close)
        j += char_len(s, j, len);
    return (j < len ? j + 1 : len) - i;
}

/* The token at or after *I; 0 at the end. */
static int next_token(const char *s, size_t len, size_t *i, struct token *t)
{
    size_t j = *i;
    while (j < len && (s[j] == ' ' || s[j] == '\t' || s[j] == '\r' || s[j] == '\n' ||
                       s[j] == '\f' || s[j] == '\v'))
        j++;
    if (j >= len)
        return 0;
    t->at = j;
    unsigned char c = (unsigned char)s[j];
    if (c == '\'') {
        size_t k = j + 1;
        for (;;) {
            if (k >= len)
                break;
            if (s[k] == '\'') {
                if (k + 1 < len && s[k + 1] == '\'') {
                    k += 2;
                    continue;
                }
                k++;
                break;
            }
            k += char_len(s, k, len);
        }
        t->kind = K_STRING;
        t->len = k - j;
    } else if (c == '"') {
        t->kind = K_DQUOTED;
        t->len = quoted_len(s, j, len, '"');
    } else if (c == '`' || c == '[') {
        t->kind = K_NAME;
        t->len = quoted_len(s, j, len, c == '`' ? '`' : ']');
    } else if (is_word_byte(c)) {
        size_t k = j;
        while (k < len && is_word_byte((unsigned char)s[k]))
            k += char_len(s, k, len);
        t->kind = K_WORD;
        t->len = k - j;
    } else {
        t->kind = K_PUNCT;
        t->len = 1;
    }
    *i = t->at + t->len;
    return 1;
}

static int is_word(const char *s, const struct token *t, const char *word)
{
    return t->kind == K_WORD && t->len == strlen(word) && strncasecmp(s + t->at, word, t->len) == 0;
}

static int is_punct(const char *s, const struct token *t, char c)
{
    return t->kind == K_PUNCT && s[t->at] == c;
}

static int refuse(struct vo_refusal *why, const char *state3, const char *state2, const char *fmt,
                  ...) __attribute__((format(printf, 4, 5)));

static int refuse(struct vo_refusal *why, const char *state3, const char *state2, const char *fmt,
                  ...)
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
    for (size_t i = at; i < at + len; i += char_len(s, i, at + len))
        if (s[i] == '|')
            return 1;
    return 0;
}

/* The documented refusals, token by token. */
static int check_tokens(const char *s, size_t len, struct vo_refusal *why)
{
    struct token t;
    size_t i = 0;
    int ended = 0;

    while (next_token(s, len, &i, &t)) {
        if (ended)
            return refuse(why, SYNTAX, "characters found after the end of the statement: the "
                                       "Access driver runs one statement at a time");
        switch (t.kind) {
        case K_STRING: {
            size_t body = t.len >= 2 && s[t.at + t.len - 1] == '\'' ? t.len - 2 : t.len - 1;
            size_t chars = vo_gbk_chars(s + t.at + 1, body);
            for (size_t k = t.at + 1; k + 1 < t.at + 1 + body; k++)
                if (s[k] == '\'' && s[k + 1] == '\'')
                    chars--, k++;  /* '' is one quote */
            if (has_pipe(s, t.at, t.len))
                return refuse(why, SYNTAX, "a '|' cannot be used in a string constant of the "
                                           "Access driver; pass the value as a parameter");
            if (chars > VO_MAX_LITERAL_CHARS)
                return refuse(why, GENERAL, "a string constant of %zu characters: the Access "
                                            "driver takes at most %d; pass the value as a "
                                            "parameter", chars, VO_MAX_LITERAL_CHARS);
            break;
        }
        case K_DQUOTED:
            return refuse(why, SYNTAX, "string constants take single quotes with the Access "
                                       "driver, names back quotes or brackets: %.*s",
                          (int)(t.len > 40 ? 40 : t.len), s + t.at);
        case K_NAME:
            if (has_pipe(s, t.at, t.len))
                return refuse(why, SYNTAX, "a '|' cannot be used in a name with the Access driver");
            break;
        case K_WORD:
            if (is_word(s, &t, "ESCAPE"))
                return refuse(why, SYNTAX, "the Access driver has no ESCAPE clause for LIKE; "
                                           "a bracket list such as [%%] matches a wildcard "
                                           "character itself");
            break;
        case K_PUNCT:
            if (s[t.at] == '|')
                return refuse(why, SYNTAX, "a '|' cannot be used in a statement of the Access "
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

static int find_type(const char *s, const struct token *t)
{
    for (size_t i = 0; i < sizeof access_types / sizeof access_types[0]; i++)
        if (is_word(s, t, access_types[i].name))
            return (int)i;
    return -1;
}

/* The translation being written: the statement's bytes up to COPIED are in. */
struct out {
    const char *sql;
    char *buf;
    size_t used, cap, copied;
    int failed;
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

/* Index of the ')' closing the '(' at OPEN, or N. */
static size_t closing(const char *s, const struct token *t, size_t open, size_t n)
{
    int depth = 0;
    for (size_t k = open; k < n; k++) {
        if (is_punct(s, &t[k], '('))
            depth++;
        else if (is_punct(s, &t[k], ')') && --depth == 0)
            return k;
    }
    return n;
}

/* One column definition, tokens [A, B): its Access type in SQLite's words. */
static int column(struct out *o, const struct token *t, size_t a, size_t b, int adding,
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
    if (after < b && is_punct(s, &t[after], '(')) {
        size_t close = closing(s, t, after, b);
        int one_number = close == after + 2 && t[after + 1].kind == K_WORD &&
                         strspn(s + t[after + 1].at, "0123456789") == t[after + 1].len;
        if (type != T_TEXT || !one_number)
            return refuse(why, SYNTAX, "%s takes %s here", type_name,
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
            return refuse(why, GENERAL, "%s(%ld): a text column holds at most %d characters; "
                                        "use MEMO for longer text",
                          type_name, size, VO_MAX_TEXT_CHARS);
        char decl[48];
        snprintf(decl, sizeof decl, "varchar(%ld)%s", size ? size : VO_MAX_TEXT_CHARS,
                 after < b ? " " : "");
        put_text(o, decl);
        copy_to(o, end, end);
        /* The name as written, and bare (its quotes off) for messages. */
        const struct token *name = &t[a];
        size_t quoted = name->kind == K_NAME ? 1 : 0;
        snprintf(decl, sizeof decl, ", %ld, '", size ? size : VO_MAX_TEXT_CHARS);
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
            return refuse(why, GENERAL, "the stand-in makes a COUNTER column only with its table "
                                        "(CREATE TABLE)");
        /* SQLite numbers rows itself only in its primary key, which this
         * says already. */
        put_text(o, "integer primary key autoincrement");
        size_t key = b;
        for (size_t k = after; k + 1 < b && key == b; k++)
            if (is_word(s, &t[k], "PRIMARY") && is_word(s, &t[k + 1], "KEY"))
                key = k;
        if (after < b && !(key == after && key + 2 == b))
            put_text(o, " ");
        if (key < b)
            copy_to(o, t[key].at, t[key + 1].at + t[key + 1].len);
        break;
    }
    return 1;
}

/* The statement's tokens, for the DDL forms; N gets their number. */
static struct token *tokens(const char *s, size_t len, size_t *n)
{
    size_t cap = 64, i = 0;
    struct token *t = malloc(sizeof *t * cap);
    *n = 0;
    while (t) {
        if (*n == cap) {
            struct token *grown = realloc(t, sizeof *t * (cap *= 2));
            if (!grown) {
                free(t);
                return NULL;
            }
            t = grown;
        }
        if (!next_token(s, len, &i, &t[*n]))
            break;
        ++*n;
    }
    return t;
}

/* CREATE TABLE name (element, ...) and ALTER TABLE name ADD [COLUMN] element. */
static int translate_ddl(struct out *o, const struct token *t, size_t n, struct vo_refusal *why)
{
    const char *s = o->sql;
    if (is_word(s, &t[0], "ALTER")) {
        size_t a = 4;
        if (n < 5 || !is_word(s, &t[3], "ADD"))
            return 1;
        if (is_word(s, &t[4], "COLUMN"))
            a = 5;
        size_t b = n;
        while (b > a && is_punct(s, &t[b - 1], ';'))
            b--;
        return b > a ? column(o, t, a, b, 1, why) : 1;
    }
    size_t open = 2;
    while (open < n && !is_punct(s, &t[open], '('))
        open++;
    size_t close = closing(s, t, open, n), columns = 0;
    int depth = 0;
    for (size_t a = open + 1, k = open + 1; k <= close && k < n; k++) {
        if (k < close) {
            depth += is_punct(s, &t[k], '(') - is_punct(s, &t[k], ')');
            if (depth != 0 || !is_punct(s, &t[k], ','))
                continue;
        }
        if (a < k && !(is_word(s, &t[a], "CONSTRAINT") || is_word(s, &t[a], "PRIMARY") ||
                       is_word(s, &t[a], "UNIQUE") || is_word(s, &t[a], "FOREIGN") ||
                       is_word(s, &t[a], "CHECK"))) {
            if (++columns > VO_MAX_TABLE_COLUMNS)
                return refuse(why, GENERAL, "a table of the Access driver has at most %d columns",
                              VO_MAX_TABLE_COLUMNS);
            if (!column(o, t, a, k, 0, why))
                return 0;
        }
        a = k + 1;
    }
    return 1;
}

int vo_access_sql(const char *sql, size_t len, char **out, size_t *out_len,
                  struct vo_refusal *why)
{
    *out = NULL;
    *out_len = 0;
    size_t chars = vo_gbk_chars(sql, len);
    if (chars > VO_MAX_STATEMENT_CHARS)
        return refuse(why, GENERAL, "the statement has %zu characters; the Access driver takes "
                                    "at most 65,000", chars);
    if (!check_tokens(sql, len, why))
        return 0;

    struct token first[2];
    size_t i = 0;
    if (!next_token(sql, len, &i, &first[0]) || !next_token(sql, len, &i, &first[1]) ||
        !(is_word(sql, &first[0], "CREATE") || is_word(sql, &first[0], "ALTER")) ||
        !is_word(sql, &first[1], "TABLE"))
        return 1;
    size_t n;
    struct token *t = tokens(sql, len, &n);
    if (!t)
        return -1;
    struct out o = {sql, NULL, 0, 0, 0, 0};
    int ok = translate_ddl(&o, t, n, why);
    free(t);
    if (ok && o.copied > 0) {
        copy_to(&o, len, len);
        if (o.failed) {
            free(o.buf);
            return -1;
        }
        *out = o.buf;
        *out_len = o.used;
        return 1;
    }
    free(o.buf);
    return ok;
}
