/*
 * Parameters the client bound, by the Access driver's rules, and their
 * values for a result the stand-in serves itself.
 */
#ifndef ACCESS_STANDIN_PARAMS_H
#define ACCESS_STANDIN_PARAMS_H

#include "registry.h"

/* The values of a statement's parameters when it ran: bytes[i] is
 * parameter i + 1 (NULL for SQL NULL), len[i] bytes long. */
struct vo_values {
    int n;
    char **bytes;
    size_t *len;
};

/* A character value longer than its parameter's column size refuses the
 * statement (22001, diagnostic set); else SQL_SUCCESS. */
SQLRETURN vo_params_check(struct vo_stmt *s);

/* Copies the values of parameters 1..COUNT of S as text, when each is a
 * character value bound for input that is there now: 1, else 0 (the real
 * driver should run the statement), or -1 when memory ran out. */
int vo_params_capture(struct vo_stmt *s, int count, struct vo_values *v);
void vo_values_free(struct vo_values *v);
/* Binds the values to ST; an SQLite result code. */
int vo_values_bind(const struct vo_values *v, sqlite3_stmt *st);

/* Forgets S's parameters (SQL_RESET_PARAMS). */
void vo_params_reset(struct vo_stmt *s);

#endif
