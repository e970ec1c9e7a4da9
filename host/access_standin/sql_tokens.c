/* The Access driver's parser's view of a statement (sql_tokens.h). */
#include <ctype.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "sql_tokens.h"

size_t vo_char_len(const char *s, size_t i, size_t len)
{
    unsigned char c = (unsigned char)s[i];
    return c >= 0x81 && c <= 0xFE && i + 1 < len ? 2 : 1;
}

static int is_word_byte(unsigned char c)
{
    return isalnum(c) || c == '_' || c >= 0x80;
}

/* Text up to the byte CLOSE (GBK-aware), which it includes when present. */
static size_t quoted_len(const char *s, size_t i, size_t len, char close)
{
    size_t j = i + 1;
    while (j < len && s[j] != close)
        j += vo_char_len(s, j, len);
    return (j < len ? j + 1 : len) - i;
}

/* The token at or after *I, which moves past it; 0 at the end. */
static int next_token(const char *s, size_t len, size_t *i, struct vo_token *t)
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
            k += vo_char_len(s, k, len);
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
            k += vo_char_len(s, k, len);
        t->kind = K_WORD;
        t->len = k - j;
    } else {
        t->kind = K_PUNCT;
        t->len = 1;
    }
    *i = t->at + t->len;
    return 1;
}

int vo_is_word(const char *s, const struct vo_token *t, const char *word)
{
    return t->kind == K_WORD && t->len == strlen(word) && strncasecmp(s + t->at, word, t->len) == 0;
}

int vo_is_punct(const char *s, const struct vo_token *t, char c)
{
    return t->kind == K_PUNCT && s[t->at] == c;
}

struct vo_token *vo_tokens(const char *s, size_t len, size_t *n)
{
    size_t cap = 64, i = 0;
    struct vo_token *t = malloc(sizeof *t * cap);
    *n = 0;
    while (t) {
        if (*n == cap) {
            struct vo_token *grown = realloc(t, sizeof *t * (cap *= 2));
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

size_t vo_closing(const char *s, const struct vo_token *t, size_t open, size_t n)
{
    int depth = 0;
    for (size_t k = open; k < n; k++) {
        if (vo_is_punct(s, &t[k], '('))
            depth++;
        else if (vo_is_punct(s, &t[k], ')') && --depth == 0)
            return k;
    }
    return n;
}

