/*
 * What the stand-in remembers about the driver manager's connection and
 * statement handles: the time-outs the client asked for and the SQLite
 * connection under the real driver's handle.
 */
#ifndef ACCESS_STANDIN_REGISTRY_H
#define ACCESS_STANDIN_REGISTRY_H

#include "odbc_api.h"

typedef struct sqlite3 sqlite3;

/* Attribute values a client has not set. */
#define VO_UNSET (-1L)

struct vo_conn {
    SQLHDBC dbc;
    SQLHENV env;                /* the real driver's environment of DBC */
    sqlite3 *db;                /* the real driver's SQLite connection, once connected */
    long login_timeout;         /* seconds, VO_UNSET */
    long query_timeout;         /* default for its statements, seconds, VO_UNSET */

    /* The busy wait of the call running now (wait.c). */
    int wait_armed;
    long long wait_start_ms;
    long wait_limit_ms;
    int wait_expired;           /* the last wait gave up */

    struct vo_stmt *stmts;      /* its statements */
    struct vo_conn *next;       /* same hash bucket */
};

struct vo_stmt {
    SQLHSTMT stmt;
    struct vo_conn *conn;
    long query_timeout;         /* seconds, VO_UNSET */

    struct vo_stmt *next;       /* same hash bucket */
    struct vo_stmt *conn_next;  /* same connection */
};

/* The record of a connection handle, made on first use when CREATE is set. */
struct vo_conn *vo_conn_find(SQLHDBC dbc, int create);
/* Forgets a connection handle and its statements. */
void vo_conn_forget(SQLHDBC dbc);

struct vo_stmt *vo_stmt_find(SQLHSTMT stmt);
struct vo_stmt *vo_stmt_add(SQLHSTMT stmt, SQLHDBC dbc);
void vo_stmt_forget(SQLHSTMT stmt);

/* The statement's query time-out, which it may inherit from its connection. */
long vo_stmt_query_timeout(const struct vo_stmt *s);

#endif
