/*
 * The Access driver's limits on a WHERE clause ("WHERE Clause Limitations",
 * "AND Predicate Limitations"): at most 40 clauses in one, and a long text
 * (MEMO) column compared with string constants only, never with a
 * parameter.  A subquery's WHERE clause counts its own clauses; the AND of
 * a BETWEEN joins no clauses.
 */
#include <string.h>

#include "access_sql.h"
#include "sql_tokens.h"

#define MAX_DEPTH 64

/* One level of parentheses. */
struct level {
    int subquery;   /* a SELECT began in it */
    int condition;  /* in its WHERE, HAVING or ON: comparisons are made here */
    int counting;   /* in its WHERE: CLAUSES counts */
    int clauses;
    int between;    /* a BETWEEN waits for its AND */
};

static int ends_condition(const char *s, const struct vo_token *t)
{
    static const char *const words[] = {"ORDER", "GROUP", "UNION", "HAVING", "WHERE", "ON"};
    for (size_t i = 0; i < sizeof words / sizeof words[0]; i++)
        if (vo_is_word(s, t, words[i]))
            return 1;
    return 0;
}

static int is_keyword(const char *s, const struct vo_token *t)
{
    static const char *const words[] = {"AND", "OR", "NOT", "WHERE", "LIKE", "IS", "NULL", "IN",
                                        "BETWEEN", "SELECT", "ON", "HAVING", "EXISTS"};
    for (size_t i = 0; i < sizeof words / sizeof words[0]; i++)
        if (vo_is_word(s, t, words[i]))
            return 1;
    return 0;
}

/* A comparison operator's tokens next to index K in direction STEP (-1 or
 * 1): how many (0 when there is none).  = < > <= >= <> != LIKE, NOT LIKE. */
static size_t operator_len(const char *s, const struct vo_token *t, size_t n, size_t k, int step)
{
    size_t len = 0;
    for (long j = (long)k + step; j >= 0 && (size_t)j < n && len < 2; j += step) {
        const struct vo_token *u = &t[j];
        if (u->kind == K_PUNCT && strchr("=<>!", s[u->at]))
            len++;
        else
            break;
    }
    if (len)
        return len;
    long j = (long)k + step;
    if (j < 0 || (size_t)j >= n || !vo_is_word(s, &t[j], "LIKE"))
        return 0;
    long k2 = j + step;
    return k2 >= 0 && (size_t)k2 < n && vo_is_word(s, &t[k2], "NOT") ? 2 : 1;
}

/* Whether the operand at index J names a long-text column. */
static int long_text_operand(const char *s, const struct vo_token *t, size_t n, long j,
                             const struct vo_schema *schema)
{
    if (j < 0 || (size_t)j >= n)
        return 0;
    const struct vo_token *u = &t[j];
    if (u->kind == K_NAME && u->len >= 2)
        return schema->long_text(schema->ctx, s + u->at + 1, u->len - 2);
    if (u->kind == K_WORD && !is_keyword(s, u))
        return schema->long_text(schema->ctx, s + u->at, u->len);
    return 0;
}

int vo_where_check(const char *s, const struct vo_token *t, size_t n,
                   const struct vo_schema *schema, struct vo_refusal *why)
{
    struct level levels[MAX_DEPTH] = {{0}};
    size_t depth = 0;
    for (size_t k = 0; k < n; k++) {
        const struct vo_token *u = &t[k];
        struct level *here = &levels[depth];
        if (vo_is_punct(s, u, '(')) {
            if (depth + 1 < MAX_DEPTH)
                levels[++depth] = (struct level){0};
        } else if (vo_is_punct(s, u, ')')) {
            if (depth > 0)
                depth--;
        } else if (vo_is_word(s, u, "SELECT")) {
            here->subquery = 1;
        } else if (ends_condition(s, u)) {
            int where = vo_is_word(s, u, "WHERE");
            here->condition = where || vo_is_word(s, u, "HAVING") || vo_is_word(s, u, "ON");
            here->counting = where;
            here->clauses = 1;
            here->between = 0;
        } else if (vo_is_word(s, u, "BETWEEN")) {
            here->between = 1;
        } else if (vo_is_word(s, u, "AND") || vo_is_word(s, u, "OR")) {
            if (here->between && vo_is_word(s, u, "AND")) {
                here->between = 0;
                continue;
            }
            /* The clause belongs to the WHERE clause of this level or of
             * the one a parenthesised group stands in, not past a subquery. */
            for (size_t d = depth + 1; d-- > 0;) {
                if (levels[d].counting) {
                    if (++levels[d].clauses > (int)VO_MAX_WHERE_CLAUSES)
                        return vo_refuse(why, "HY000", "S1000",
                                         "query is too complex: a WHERE clause of the Access "
                                         "driver has at most %d clauses",
                                         VO_MAX_WHERE_CLAUSES);
                    break;
                }
                if (levels[d].subquery)
                    break;
            }
        } else if (vo_is_punct(s, u, '?') && schema && schema->long_text) {
            int in_condition = 0;
            for (size_t d = depth + 1; d-- > 0 && !in_condition;) {
                in_condition = levels[d].condition;
                if (levels[d].subquery)
                    break;
            }
            if (!in_condition)
                continue;  /* an assignment, a value of an insert */
            size_t before = operator_len(s, t, n, k, -1), after = operator_len(s, t, n, k, 1);
            if ((before && long_text_operand(s, t, n, (long)k - (long)before - 1, schema)) ||
                (after && long_text_operand(s, t, n, (long)(k + after + 1), schema)))
                return vo_refuse(why, "HY000", "S1000",
                                 "a long text (MEMO) column cannot be compared with a parameter "
                                 "by the Access driver; compare it with a string constant of at "
                                 "most %d characters",
                                 VO_MAX_LITERAL_CHARS);
        }
    }
    return 1;
}
