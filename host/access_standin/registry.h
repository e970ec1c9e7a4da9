/*
 * What the stand-in remembers about the driver manager's connection and
 * statement handles: the SQLite connection under the real driver's handle,
 * the parameters a client bound, and the results the stand-in serves
 * itself (see cursor.h).
 */
#ifndef ACCESS_STANDIN_REGISTRY_H
#define ACCESS_STANDIN_REGISTRY_H

#include "odbc_api.h"

typedef struct sqlite3 sqlite3;
typedef struct sqlite3_stmt sqlite3_stmt;
typedef struct sqlite3_value sqlite3_value;

struct vo_cursor;

/* Attribute values a client has not set. */
#define VO_UNSET (-1L)

struct vo_conn {
    SQLHDBC dbc;
    SQLHENV env;                /* the real driver's environment of DBC */
    sqlite3 *db;                /* the real driver's SQLite connection, once connected */
    long concurrency;           /* default for its statements, VO_UNSET */

    /* The busy wait of the call running now (wait.c). */
    int wait_armed;
    long long wait_start_ms;

    /* Results read straight from db (cursor.c). */
    sqlite3_stmt *pin;          /* keeps their snapshot while any is streaming */
    int streaming;              /* how many read from db right now */
    struct vo_stmt *stmts;      /* its statements */
    struct vo_conn *next;       /* same hash bucket */
};

/* A column bound with SQLBindCol, as the real driver keeps it. */
struct vo_binding {
    SQLSMALLINT type;
    SQLPOINTER value;
    SQLLEN max;
    SQLLEN *lenp;
};

/* A parameter bound with SQLBindParameter (params.c). */
struct vo_param {
    SQLSMALLINT io, ctype, sqltype;
    SQLULEN size;               /* its column size */
    SQLPOINTER value;
    SQLLEN *lenp;
};

struct vo_stmt {
    SQLHSTMT stmt;
    struct vo_conn *conn;
    long concurrency;           /* VO_UNSET */
    char *prepared;             /* text of the last SQLPrepare as run, NUL-terminated */
    struct vo_binding *binds;
    int nbinds;
    struct vo_param *params;    /* params[n - 1] is parameter n; io 0 when unbound */
    int nparams;
    struct vo_cursor *cur;      /* the result the stand-in serves itself, or NULL */
    int ended;                  /* the end of a transaction closed its cursor since it last ran */

    /* A diagnostic of the stand-in's own for the last call (diag.c). */
    int has_diag;
    char sqlstate[6];
    SQLINTEGER native;
    char message[SQL_MAX_MESSAGE_LENGTH];

    struct vo_stmt *next;       /* same hash bucket */
    struct vo_stmt *conn_next;  /* same connection */
};

/* The record of a connection handle, made on first use when CREATE is set. */
struct vo_conn *vo_conn_find(SQLHDBC dbc, int create);
/* Calls FN for every connection of ENV. */
void vo_conn_each(SQLHENV env, void (*fn)(struct vo_conn *));
/* Forgets a connection handle and its statements. */
void vo_conn_forget(SQLHDBC dbc);

struct vo_stmt *vo_stmt_find(SQLHSTMT stmt);
struct vo_stmt *vo_stmt_add(SQLHSTMT stmt, SQLHDBC dbc);
void vo_stmt_forget(SQLHSTMT stmt);

/* A call NAME on S that succeeded: one that makes a result clears ENDED. */
void vo_stmt_ran(SQLHSTMT stmt, const char *name);

/* The statement's value of an attribute it may inherit from its connection. */
long vo_stmt_concurrency(const struct vo_stmt *s);

/* Whether the connection's environment asked for ODBC 3 behaviour (SQLSTATEs). */
int vo_conn_odbc3(const struct vo_conn *c);

#endif
