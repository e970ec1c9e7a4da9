/*
 * Statement functions the stand-in acts on: the query time-out (set, read
 * back, and honoured while the statement runs) and the statement's record.
 * Everything is passed on to the real driver.
 */
#include <string.h>

#include "standin.h"
#include "wait.h"

static struct vo_stmt *enter(SQLHSTMT stmt)
{
    struct vo_stmt *s = vo_stmt_find(stmt);
    if (s)
        vo_wait_arm(s->conn, vo_limit_ms(vo_stmt_query_timeout(s)));
    return s;
}

static SQLRETURN leave(struct vo_stmt *s, SQLRETURN ret)
{
    if (s)
        vo_wait_disarm(s->conn);
    return ret;
}

VO_EXPORT SQLRETURN SQLExecDirect(SQLHSTMT StatementHandle, SQLCHAR *StatementText,
                                  SQLINTEGER TextLength)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    const char *identity = vo_identity_rewrite(StatementText, TextLength);
    if (identity) {
        StatementText = (SQLCHAR *)identity;
        TextLength = SQL_NTS;
    }
    struct vo_stmt *s = enter(StatementHandle);
    return leave(s, real->SQLExecDirect(StatementHandle, StatementText, TextLength));
}

VO_EXPORT SQLRETURN SQLPrepare(SQLHSTMT StatementHandle, SQLCHAR *StatementText,
                               SQLINTEGER TextLength)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    const char *identity = vo_identity_rewrite(StatementText, TextLength);
    if (identity) {
        StatementText = (SQLCHAR *)identity;
        TextLength = SQL_NTS;
    }
    struct vo_stmt *s = enter(StatementHandle);
    return leave(s, real->SQLPrepare(StatementHandle, StatementText, TextLength));
}

VO_EXPORT SQLRETURN SQLFreeStmt(SQLHSTMT StatementHandle, SQLUSMALLINT Option)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    SQLRETURN ret = real->SQLFreeStmt(StatementHandle, Option);
    if (Option == SQL_DROP && SQL_SUCCEEDED(ret))
        vo_stmt_forget(StatementHandle);
    return ret;
}

static void remember_attribute(struct vo_stmt *s, SQLINTEGER attribute, SQLULEN value)
{
    if (attribute == SQL_ATTR_QUERY_TIMEOUT)
        s->query_timeout = (long)value;
}

VO_EXPORT SQLRETURN SQLSetStmtAttr(SQLHSTMT StatementHandle, SQLINTEGER Attribute,
                                   SQLPOINTER Value, SQLINTEGER StringLength)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    struct vo_stmt *s = vo_stmt_find(StatementHandle);
    SQLRETURN ret = real->SQLSetStmtAttr(StatementHandle, Attribute, Value, StringLength);
    if (s && SQL_SUCCEEDED(ret))
        remember_attribute(s, Attribute, (SQLULEN)Value);
    return ret;
}

VO_EXPORT SQLRETURN SQLSetStmtOption(SQLHSTMT StatementHandle, SQLUSMALLINT Option,
                                     SQLULEN Value)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    struct vo_stmt *s = vo_stmt_find(StatementHandle);
    SQLRETURN ret = real->SQLSetStmtOption(StatementHandle, Option, Value);
    if (s && SQL_SUCCEEDED(ret))
        remember_attribute(s, Option, Value);
    return ret;
}

/* The real driver accepts a query time-out and forgets it; the stand-in
 * honours it, so it reports it. */
static int own_attribute(struct vo_stmt *s, SQLINTEGER attribute, SQLULEN *value)
{
    if (attribute == SQL_ATTR_QUERY_TIMEOUT && s && s->query_timeout != VO_UNSET) {
        *value = (SQLULEN)s->query_timeout;
        return 1;
    }
    return 0;
}

VO_EXPORT SQLRETURN SQLGetStmtAttr(SQLHSTMT StatementHandle, SQLINTEGER Attribute,
                                   SQLPOINTER Value, SQLINTEGER BufferLength,
                                   SQLINTEGER *StringLength)
{
    struct vo_stmt *s = vo_stmt_find(StatementHandle);
    SQLULEN own;
    if (own_attribute(s, Attribute, &own)) {
        if (Value)
            *(SQLULEN *)Value = own;
        if (StringLength)
            *StringLength = sizeof own;
        return SQL_SUCCESS;
    }
    return vo_real() ? vo_real()->SQLGetStmtAttr(StatementHandle, Attribute, Value, BufferLength,
                                                 StringLength)
                     : SQL_ERROR;
}

VO_EXPORT SQLRETURN SQLGetStmtOption(SQLHSTMT StatementHandle, SQLUSMALLINT Option,
                                     SQLPOINTER Value)
{
    struct vo_stmt *s = vo_stmt_find(StatementHandle);
    SQLULEN own;
    if (own_attribute(s, Option, &own)) {
        if (Value)
            *(SQLULEN *)Value = own;
        return SQL_SUCCESS;
    }
    return vo_real() ? vo_real()->SQLGetStmtOption(StatementHandle, Option, Value) : SQL_ERROR;
}
