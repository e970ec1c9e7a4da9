/*
 * Handle lifetimes and transactions: the stand-in keeps a record of each
 * handle (registry.h) and acts on the end of transactions, passing every
 * call on to the real driver.
 */
#include "cursor.h"
#include "sqlite_link.h"
#include "standin.h"
#include "wait.h"

VO_EXPORT SQLRETURN SQLAllocHandle(SQLSMALLINT HandleType, SQLHANDLE InputHandle,
                                   SQLHANDLE *OutputHandle)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    if (HandleType == SQL_HANDLE_STMT)
        vo_diag_clear(InputHandle);
    SQLRETURN ret = real->SQLAllocHandle(HandleType, InputHandle, OutputHandle);
    if (SQL_SUCCEEDED(ret) && OutputHandle) {
        if (HandleType == SQL_HANDLE_DBC) {
            struct vo_conn *c = vo_conn_find(*OutputHandle, 1);
            if (c)
                c->env = InputHandle;
        } else if (HandleType == SQL_HANDLE_STMT) {
            vo_stmt_add(*OutputHandle, InputHandle);
        }
    }
    return ret;
}

VO_EXPORT SQLRETURN SQLAllocConnect(SQLHENV EnvironmentHandle, SQLHDBC *ConnectionHandle)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    SQLRETURN ret = real->SQLAllocConnect(EnvironmentHandle, ConnectionHandle);
    if (SQL_SUCCEEDED(ret) && ConnectionHandle) {
        struct vo_conn *c = vo_conn_find(*ConnectionHandle, 1);
        if (c)
            c->env = EnvironmentHandle;
    }
    return ret;
}

VO_EXPORT SQLRETURN SQLAllocStmt(SQLHDBC ConnectionHandle, SQLHSTMT *StatementHandle)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    vo_diag_clear(ConnectionHandle);
    SQLRETURN ret = real->SQLAllocStmt(ConnectionHandle, StatementHandle);
    if (SQL_SUCCEEDED(ret) && StatementHandle)
        vo_stmt_add(*StatementHandle, ConnectionHandle);
    return ret;
}

/* A freed handle's address can come back for a new one: forget it. */
VO_EXPORT SQLRETURN SQLFreeHandle(SQLSMALLINT HandleType, SQLHANDLE Handle)
{
    const struct vo_real_driver *real = vo_real();

    if (HandleType == SQL_HANDLE_DBC) {
        vo_diag_clear(Handle);
        vo_conn_forget(Handle);
    } else if (HandleType == SQL_HANDLE_STMT) {
        vo_stmt_forget(Handle);
    }
    return real ? real->SQLFreeHandle(HandleType, Handle) : SQL_ERROR;
}

VO_EXPORT SQLRETURN SQLFreeConnect(SQLHDBC ConnectionHandle)
{
    const struct vo_real_driver *real = vo_real();

    vo_diag_clear(ConnectionHandle);
    vo_conn_forget(ConnectionHandle);
    return real ? real->SQLFreeConnect(ConnectionHandle) : SQL_ERROR;
}

/*
 * A program lets go of the file to copy it (an upload, a backup): before it
 * goes, every commit still in the write-ahead log is put into the file
 * itself, waiting as any call waits for other programs still reading older
 * rows. Whoever else keeps the file open, the file alone then holds every
 * save of this connection. (The last connection to close also does this on
 * its own, and removes the log.)
 */
static void fold_log_into_file(struct vo_conn *c)
{
    if (!c->db)
        return;
    vo_wait_arm(c);
    sqlite3_wal_checkpoint_v2(c->db, NULL, SQLITE_CHECKPOINT_FULL, NULL, NULL);
    vo_wait_disarm(c);
}

/* SQLite refuses to close a connection with statements of the stand-in's
 * still open, and the real driver frees its statements: so do we. */
VO_EXPORT SQLRETURN SQLDisconnect(SQLHDBC ConnectionHandle)
{
    const struct vo_real_driver *real = vo_real();
    struct vo_conn *c = vo_conn_find(ConnectionHandle, 0);

    if (!real)
        return SQL_ERROR;
    vo_diag_clear(ConnectionHandle);
    if (c) {
        vo_conn_close_cursors(c);
        fold_log_into_file(c);
    }
    SQLRETURN ret = real->SQLDisconnect(ConnectionHandle);
    if (c && SQL_SUCCEEDED(ret)) {
        c->db = NULL;
        while (c->stmts)
            vo_stmt_forget(c->stmts->stmt);
    }
    return ret;
}

/* The Access driver closes the cursors of a connection when its
 * transaction ends (SQL_CB_CLOSE, commit and rollback alike): the
 * statements stay allocated, and prepared ones can run again. */
static struct vo_conn *before_end_of_transaction(SQLHDBC dbc)
{
    vo_diag_clear(dbc);  /* a refused option earlier is no record of this call */
    struct vo_conn *c = vo_conn_find(dbc, 0);
    if (c)
        vo_conn_end_results(c);
    vo_wait_arm(c);
    return c;
}

VO_EXPORT SQLRETURN SQLEndTran(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT CompletionType)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    struct vo_conn *c = HandleType == SQL_HANDLE_DBC ? before_end_of_transaction(Handle) : NULL;
    if (HandleType == SQL_HANDLE_ENV)
        vo_env_end_results(Handle);
    SQLRETURN ret = real->SQLEndTran(HandleType, Handle, CompletionType);
    vo_wait_disarm(c);
    return ret;
}

VO_EXPORT SQLRETURN SQLTransact(SQLHENV EnvironmentHandle, SQLHDBC ConnectionHandle,
                                SQLUSMALLINT CompletionType)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    struct vo_conn *c = ConnectionHandle ? before_end_of_transaction(ConnectionHandle) : NULL;
    if (!ConnectionHandle)
        vo_env_end_results(EnvironmentHandle);
    SQLRETURN ret = real->SQLTransact(EnvironmentHandle, ConnectionHandle, CompletionType);
    vo_wait_disarm(c);
    return ret;
}
