/*
 * Statements as the Access driver's parser sees them: GBK text cut into
 * words, string constants, quoted names and punctuation.  A byte 0x81-0xFE
 * and the byte after it are one character, whatever that second byte looks
 * like.
 */
#ifndef ACCESS_STANDIN_SQL_TOKENS_H
#define ACCESS_STANDIN_SQL_TOKENS_H

#include <stddef.h>

enum vo_token_kind { K_WORD, K_STRING, K_NAME, K_DQUOTED, K_PUNCT };

struct vo_token {
    enum vo_token_kind kind;
    size_t at, len;
};

/* Bytes of the character at S[I] (1 or 2). */
size_t vo_char_len(const char *s, size_t i, size_t len);

/* All tokens of the statement, for free(); N gets their number.  NULL when
 * memory ran out. */
struct vo_token *vo_tokens(const char *s, size_t len, size_t *n);

/* Whether T is the word WORD (any case), or the punctuation C. */
int vo_is_word(const char *s, const struct vo_token *t, const char *word);
int vo_is_punct(const char *s, const struct vo_token *t, char c);

/* Index of the ')' closing the '(' at OPEN, or N. */
size_t vo_closing(const char *s, const struct vo_token *t, size_t open, size_t n);

#endif
