/*
 * Handle records, found by the handle's address.  The driver manager calls
 * one connection from one thread at a time, so only the tables themselves
 * need the lock.
 */
#include <pthread.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "cursor.h"
#include "registry.h"
#include "standin.h"

#define VO_BUCKETS 256

static struct vo_conn *conns[VO_BUCKETS];
static struct vo_stmt *stmts[VO_BUCKETS];
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;

static unsigned bucket(const void *handle)
{
    uintptr_t h = (uintptr_t)handle;
    return (unsigned)((h >> 4) ^ (h >> 12)) % VO_BUCKETS;
}

struct vo_conn *vo_conn_find(SQLHDBC dbc, int create)
{
    if (!dbc)
        return NULL;
    unsigned b = bucket(dbc);
    pthread_mutex_lock(&lock);
    struct vo_conn *c = conns[b];
    while (c && c->dbc != dbc)
        c = c->next;
    if (!c && create && (c = calloc(1, sizeof *c)) != NULL) {
        c->dbc = dbc;
        c->concurrency = VO_UNSET;
        c->next = conns[b];
        conns[b] = c;
    }
    pthread_mutex_unlock(&lock);
    return c;
}

void vo_conn_each(SQLHENV env, void (*fn)(struct vo_conn *))
{
    struct vo_conn **found = NULL;
    size_t n = 0, cap = 0;
    pthread_mutex_lock(&lock);
    for (unsigned b = 0; b < VO_BUCKETS; b++)
        for (struct vo_conn *c = conns[b]; c; c = c->next) {
            if (c->env != env)
                continue;
            if (n == cap) {
                size_t more = cap ? cap * 2 : 8;
                struct vo_conn **grown = realloc(found, sizeof *found * more);
                if (!grown)
                    continue;
                found = grown;
                cap = more;
            }
            found[n++] = c;
        }
    pthread_mutex_unlock(&lock);
    for (size_t i = 0; i < n; i++)
        fn(found[i]);
    free(found);
}

static void free_stmt(struct vo_stmt *s)
{
    vo_cursor_close(s);
    free(s->prepared);
    free(s->binds);
    free(s->params);
    free(s);
}

/* Unlinks S from the statement table; the caller holds the lock. */
static void unlink_stmt_locked(struct vo_stmt *s)
{
    struct vo_stmt **p = &stmts[bucket(s->stmt)];
    while (*p && *p != s)
        p = &(*p)->next;
    if (*p)
        *p = s->next;
    if (s->conn) {
        struct vo_stmt **q = &s->conn->stmts;
        while (*q && *q != s)
            q = &(*q)->conn_next;
        if (*q)
            *q = s->conn_next;
    }
}

void vo_conn_forget(SQLHDBC dbc)
{
    struct vo_conn *c = vo_conn_find(dbc, 0);
    if (!c)
        return;
    vo_conn_close_cursors(c);
    pthread_mutex_lock(&lock);
    struct vo_conn **p = &conns[bucket(dbc)];
    while (*p && *p != c)
        p = &(*p)->next;
    if (*p)
        *p = c->next;
    struct vo_stmt *s = c->stmts;
    while (s) {
        struct vo_stmt *next = s->conn_next;
        unlink_stmt_locked(s);
        s->conn = NULL;
        pthread_mutex_unlock(&lock);
        free_stmt(s);
        pthread_mutex_lock(&lock);
        s = next;
    }
    pthread_mutex_unlock(&lock);
    free(c);
}

struct vo_stmt *vo_stmt_find(SQLHSTMT stmt)
{
    if (!stmt)
        return NULL;
    pthread_mutex_lock(&lock);
    struct vo_stmt *s = stmts[bucket(stmt)];
    while (s && s->stmt != stmt)
        s = s->next;
    pthread_mutex_unlock(&lock);
    return s;
}

struct vo_stmt *vo_stmt_add(SQLHSTMT stmt, SQLHDBC dbc)
{
    struct vo_conn *c = vo_conn_find(dbc, 1);
    struct vo_stmt *s = calloc(1, sizeof *s);
    if (!c || !s) {
        free(s);
        return NULL;
    }
    vo_stmt_forget(stmt);  /* a reused address starts afresh */
    s->stmt = stmt;
    s->conn = c;
    s->concurrency = VO_UNSET;
    unsigned b = bucket(stmt);
    pthread_mutex_lock(&lock);
    s->next = stmts[b];
    stmts[b] = s;
    s->conn_next = c->stmts;
    c->stmts = s;
    pthread_mutex_unlock(&lock);
    return s;
}

void vo_stmt_forget(SQLHSTMT stmt)
{
    struct vo_stmt *s = vo_stmt_find(stmt);
    if (!s)
        return;
    pthread_mutex_lock(&lock);
    unlink_stmt_locked(s);
    pthread_mutex_unlock(&lock);
    free_stmt(s);
}

void vo_stmt_ran(SQLHSTMT stmt, const char *name)
{
    static const char *const makes_result[] = {
        "SQLColumnPrivileges", "SQLColumns", "SQLForeignKeys", "SQLGetTypeInfo",
        "SQLParamData", "SQLPrimaryKeys", "SQLProcedureColumns", "SQLProcedures",
        "SQLSpecialColumns", "SQLStatistics", "SQLTablePrivileges", "SQLTables"};
    struct vo_stmt *s = vo_stmt_find(stmt);
    if (!s || !s->ended)
        return;
    for (size_t i = 0; i < sizeof makes_result / sizeof makes_result[0]; i++)
        if (strcmp(name, makes_result[i]) == 0)
            s->ended = 0;
}

long vo_stmt_concurrency(const struct vo_stmt *s)
{
    if (s->concurrency != VO_UNSET || !s->conn)
        return s->concurrency;
    return s->conn->concurrency;
}

int vo_conn_odbc3(const struct vo_conn *c)
{
    const struct vo_real_driver *real = vo_real();
    SQLINTEGER version = SQL_OV_ODBC3;

    if (c && c->env && real)
        real->SQLGetEnvAttr(c->env, SQL_ATTR_ODBC_VERSION, &version, 0, NULL);
    return version != SQL_OV_ODBC2;
}
