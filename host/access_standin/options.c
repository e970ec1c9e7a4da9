/*
 * Connection and statement options, and what the driver says about itself,
 * as the Access driver documents them.  An option it does not support is an
 * error whether set or read; one it holds at 0 is changed back with a
 * warning.  Every other option goes to the real driver, and SQLGetInfo
 * answers as the Access driver where the stand-in behaves as it does.
 */
#include <stdio.h>
#include <string.h>

#include "access_sql.h"
#include "cursor.h"
#include "standin.h"
#include "wait.h"

enum rule { NOT_SUPPORTED, ONLY_ZERO };

struct option_rule {
    SQLINTEGER option;
    const char *name;
    enum rule rule;
};

/* "SQLSetStmtOption (Desktop Database Drivers)"; ODBC 2 lets a client set
 * these on the connection too, for all its statements. */
static const struct option_rule statement_rules[] = {
    {SQL_QUERY_TIMEOUT, "SQL_QUERY_TIMEOUT", NOT_SUPPORTED},
    {SQL_ASYNC_ENABLE, "SQL_ASYNC_ENABLE", NOT_SUPPORTED},
    {SQL_ROW_NUMBER, "SQL_ROW_NUMBER", NOT_SUPPORTED},
    {SQL_SIMULATE_CURSOR, "SQL_SIMULATE_CURSOR", NOT_SUPPORTED},
    {SQL_MAX_ROWS, "SQL_MAX_ROWS", ONLY_ZERO},
    {SQL_KEYSET_SIZE, "SQL_KEYSET_SIZE", ONLY_ZERO},
};

/* "SQLSetConnectOption (Access Driver)". */
static const struct option_rule connection_rules[] = {
    {SQL_LOGIN_TIMEOUT, "SQL_LOGIN_TIMEOUT", NOT_SUPPORTED},
    {SQL_PACKET_SIZE, "SQL_PACKET_SIZE", NOT_SUPPORTED},
    {SQL_QUIET_MODE, "SQL_QUIET_MODE", NOT_SUPPORTED},
    {SQL_TRANSLATE_DLL, "SQL_TRANSLATE_DLL", NOT_SUPPORTED},
    {SQL_TRANSLATE_OPTION, "SQL_TRANSLATE_OPTION", NOT_SUPPORTED},
};

#define COUNT(a) (sizeof a / sizeof a[0])

static const struct option_rule *statement_rule(SQLINTEGER option)
{
    for (size_t i = 0; i < COUNT(statement_rules); i++)
        if (statement_rules[i].option == option)
            return &statement_rules[i];
    return NULL;
}

static const struct option_rule *connection_rule(SQLINTEGER option)
{
    for (size_t i = 0; i < COUNT(connection_rules); i++)
        if (connection_rules[i].option == option)
            return &connection_rules[i];
    return statement_rule(option);
}

static const char not_supported[] = "Optional feature not implemented: the Access driver does "
                                     "not support %s";
static const char changed[] = "Option value changed: the Access driver holds %s at 0";

/* ---- statements ---- */

/* Sets an option or attribute on the real driver by the rules; ODBC3 picks
 * the function. */
static SQLRETURN set_statement(SQLHSTMT stmt, SQLINTEGER option, SQLULEN value, SQLINTEGER len,
                               int odbc3_call)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    struct vo_stmt *s = vo_stmt_enter(stmt);
    const struct option_rule *r = statement_rule(option);
    int odbc3 = s && vo_conn_odbc3(s->conn);
    if (r && r->rule == NOT_SUPPORTED && s) {
        vo_stmt_diag_set(s, -1, odbc3 ? "HYC00" : "S1C00", not_supported, r->name);
        return vo_stmt_leave(s, SQL_ERROR);
    }
    int zeroed = r && r->rule == ONLY_ZERO && value != 0;
    if (zeroed)
        value = 0;
    SQLRETURN ret = odbc3_call ? real->SQLSetStmtAttr(stmt, option, (SQLPOINTER)value, len)
                               : real->SQLSetStmtOption(stmt, (SQLUSMALLINT)option, value);
    if (s && SQL_SUCCEEDED(ret)) {
        if (option == SQL_ATTR_CONCURRENCY)
            s->concurrency = (long)value;
        /* Supported with forward-only and static cursors, the only ones
         * besides keyset-driven; the real driver changes it (01S02), the
         * stand-in holds the statement read-only itself. */
        if (option == SQL_ATTR_CONCURRENCY && value == SQL_CONCUR_READ_ONLY)
            ret = SQL_SUCCESS;
        if (zeroed) {
            vo_stmt_diag_set(s, -1, "01S02", changed, r->name);
            ret = SQL_SUCCESS_WITH_INFO;
        }
    }
    return vo_stmt_leave(s, ret);
}

VO_EXPORT SQLRETURN SQLSetStmtAttr(SQLHSTMT StatementHandle, SQLINTEGER Attribute,
                                   SQLPOINTER Value, SQLINTEGER StringLength)
{
    return set_statement(StatementHandle, Attribute, (SQLULEN)Value, StringLength, 1);
}

VO_EXPORT SQLRETURN SQLSetStmtOption(SQLHSTMT StatementHandle, SQLUSMALLINT Option,
                                     SQLULEN Value)
{
    return set_statement(StatementHandle, Option, Value, 0, 0);
}

/* The answer of the stand-in itself, 1 when it gives one (an error
 * included, in *RET); 0 when the real driver answers. */
static int own_statement_answer(SQLHSTMT stmt, SQLINTEGER option, SQLPOINTER value,
                                SQLINTEGER *len, SQLRETURN *ret)
{
    struct vo_stmt *s = vo_stmt_find(stmt);
    const struct option_rule *r = statement_rule(option);
    if (option == VO_ATTR_SERVED_BY_STANDIN) {
        if (value)
            *(SQLULEN *)value = s && s->cur ? 1 : 0;
        if (len)
            *len = sizeof(SQLULEN);
        *ret = SQL_SUCCESS;
        return 1;
    }
    if (r && r->rule == NOT_SUPPORTED && s) {
        vo_stmt_diag_set(s, -1, vo_conn_odbc3(s->conn) ? "HYC00" : "S1C00", not_supported,
                         r->name);
        *ret = SQL_ERROR;
        return 1;
    }
    if (option == SQL_ATTR_CONCURRENCY && s && vo_stmt_concurrency(s) == SQL_CONCUR_READ_ONLY) {
        if (value)
            *(SQLULEN *)value = SQL_CONCUR_READ_ONLY;
        if (len)
            *len = sizeof(SQLULEN);
        *ret = SQL_SUCCESS;
        return 1;
    }
    return 0;
}

VO_EXPORT SQLRETURN SQLGetStmtAttr(SQLHSTMT StatementHandle, SQLINTEGER Attribute,
                                   SQLPOINTER Value, SQLINTEGER BufferLength,
                                   SQLINTEGER *StringLength)
{
    SQLRETURN ret;
    struct vo_stmt *s = vo_stmt_enter(StatementHandle);
    if (!own_statement_answer(StatementHandle, Attribute, Value, StringLength, &ret))
        ret = vo_real() ? vo_real()->SQLGetStmtAttr(StatementHandle, Attribute, Value,
                                                    BufferLength, StringLength)
                        : SQL_ERROR;
    return vo_stmt_leave(s, ret);
}

VO_EXPORT SQLRETURN SQLGetStmtOption(SQLHSTMT StatementHandle, SQLUSMALLINT Option,
                                     SQLPOINTER Value)
{
    SQLRETURN ret;
    struct vo_stmt *s = vo_stmt_enter(StatementHandle);
    if (!own_statement_answer(StatementHandle, Option, Value, NULL, &ret))
        ret = vo_real() ? vo_real()->SQLGetStmtOption(StatementHandle, Option, Value) : SQL_ERROR;
    return vo_stmt_leave(s, ret);
}

/* ---- connections ---- */

/* The refusal of a connection option the Access driver does not support, or
 * NULL when the call may go on. */
static const struct option_rule *refused(SQLHDBC dbc, struct vo_conn *c, SQLINTEGER option)
{
    const struct option_rule *r = connection_rule(option);
    if (!r || r->rule != NOT_SUPPORTED)
        return NULL;
    vo_diag_set(dbc, vo_conn_odbc3(c) ? "HYC00" : "S1C00", not_supported, r->name);
    return r;
}

/* "SQL_TXN_ISOLATION is always SQL_TXN_READ_COMMITTED": the one level it
 * offers is accepted, any other is an invalid value for it. */
static SQLRETURN set_isolation(SQLHDBC dbc, struct vo_conn *c, SQLULEN value)
{
    if (value == SQL_TXN_READ_COMMITTED)
        return SQL_SUCCESS;
    vo_diag_set(dbc, vo_conn_odbc3(c) ? "HY024" : "S1009",
                "Invalid attribute value: the Access driver's SQL_TXN_ISOLATION is always "
                "SQL_TXN_READ_COMMITTED");
    return SQL_ERROR;
}

/* The connection options the stand-in answers itself when read: 1 when it
 * does (into VALUE, an SQLUINTEGER). */
static int own_connection_answer(struct vo_conn *c, SQLINTEGER option, SQLPOINTER value)
{
    SQLUINTEGER answer;
    if (option == SQL_ATTR_TXN_ISOLATION)
        answer = SQL_TXN_READ_COMMITTED;
    else if (option == SQL_ATTR_CONCURRENCY && c && c->concurrency == SQL_CONCUR_READ_ONLY)
        answer = SQL_CONCUR_READ_ONLY;
    else
        return 0;
    if (value)
        *(SQLUINTEGER *)value = answer;
    return 1;
}

static SQLRETURN set_connection(SQLHDBC dbc, SQLINTEGER option, SQLULEN value, SQLINTEGER len,
                                int odbc3_call)
{
    const struct vo_real_driver *real = vo_real();
    if (!real)
        return SQL_ERROR;
    vo_diag_clear(dbc);
    struct vo_conn *c = vo_conn_find(dbc, 1);
    if (refused(dbc, c, option))
        return SQL_ERROR;
    if (option == SQL_ATTR_TXN_ISOLATION)
        return set_isolation(dbc, c, value);
    if (c && option == SQL_ATTR_CONCURRENCY && value == SQL_CONCUR_READ_ONLY) {
        c->concurrency = SQL_CONCUR_READ_ONLY;  /* a default for its statements, as above */
        return SQL_SUCCESS;
    }
    const struct option_rule *r = connection_rule(option);
    int zeroed = r && r->rule == ONLY_ZERO && value != 0;
    if (zeroed)
        value = 0;
    if (c && option == SQL_ATTR_CONCURRENCY)  /* ODBC 2: a default for its statements */
        c->concurrency = (long)value;
    if (c && option == SQL_ATTR_AUTOCOMMIT) {
        /* Switching it on commits, which closes the cursors. */
        SQLULEN was = SQL_AUTOCOMMIT_ON;
        real->SQLGetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, &was, sizeof was, NULL);
        if (value == SQL_AUTOCOMMIT_ON && was == SQL_AUTOCOMMIT_OFF)
            vo_conn_end_results(c);
        else
            vo_conn_settle(c);
    }
    vo_wait_arm(c);  /* a commit may wait for a lock */
    SQLRETURN ret = odbc3_call ? real->SQLSetConnectAttr(dbc, option, (SQLPOINTER)value, len)
                               : real->SQLSetConnectOption(dbc, (SQLUSMALLINT)option, value);
    vo_wait_disarm(c);
    if (zeroed && SQL_SUCCEEDED(ret)) {
        vo_diag_set(dbc, "01S02", changed, r->name);
        ret = SQL_SUCCESS_WITH_INFO;
    }
    return ret;
}

VO_EXPORT SQLRETURN SQLSetConnectAttr(SQLHDBC ConnectionHandle, SQLINTEGER Attribute,
                                      SQLPOINTER Value, SQLINTEGER StringLength)
{
    return set_connection(ConnectionHandle, Attribute, (SQLULEN)Value, StringLength, 1);
}

VO_EXPORT SQLRETURN SQLSetConnectOption(SQLHDBC ConnectionHandle, SQLUSMALLINT Option,
                                        SQLULEN Value)
{
    return set_connection(ConnectionHandle, Option, Value, 0, 0);
}

VO_EXPORT SQLRETURN SQLGetConnectAttr(SQLHDBC ConnectionHandle, SQLINTEGER Attribute,
                                      SQLPOINTER Value, SQLINTEGER BufferLength,
                                      SQLINTEGER *StringLength)
{
    const struct vo_real_driver *real = vo_real();
    vo_diag_clear(ConnectionHandle);
    struct vo_conn *c = vo_conn_find(ConnectionHandle, 0);
    if (!real || refused(ConnectionHandle, c, Attribute))
        return SQL_ERROR;
    if (own_connection_answer(c, Attribute, Value)) {
        if (StringLength)
            *StringLength = sizeof(SQLUINTEGER);
        return SQL_SUCCESS;
    }
    return real->SQLGetConnectAttr(ConnectionHandle, Attribute, Value, BufferLength, StringLength);
}

VO_EXPORT SQLRETURN SQLGetConnectOption(SQLHDBC ConnectionHandle, SQLUSMALLINT Option,
                                        SQLPOINTER Value)
{
    const struct vo_real_driver *real = vo_real();
    vo_diag_clear(ConnectionHandle);
    struct vo_conn *c = vo_conn_find(ConnectionHandle, 0);
    if (!real || refused(ConnectionHandle, c, Option))
        return SQL_ERROR;
    if (own_connection_answer(c, Option, Value))
        return SQL_SUCCESS;
    return real->SQLGetConnectOption(ConnectionHandle, Option, Value);
}

/* ---- SQLGetInfo ---- */

/* "SQLGetInfo Returned Values for Access", where the stand-in acts alike. */
static const struct {
    SQLUSMALLINT type;
    const char *text;           /* a string answer, or NULL for NUMBER */
    SQLUINTEGER number;
    int small;                  /* NUMBER is an SQLUSMALLINT */
} info[] = {
    {SQL_IDENTIFIER_QUOTE_CHAR, "`", 0, 0},
    {SQL_LIKE_ESCAPE_CLAUSE, "N", 0, 0},
    {SQL_MULT_RESULT_SETS, "N", 0, 0},
    {SQL_DBMS_NAME, "ACCESS", 0, 0},
    {SQL_MAX_STATEMENT_LEN, NULL, VO_MAX_STATEMENT_CHARS, 0},
    {SQL_MAX_CHAR_LITERAL_LEN, NULL, VO_MAX_LITERAL_CHARS, 0},
    {SQL_MAX_COLUMNS_IN_TABLE, NULL, VO_MAX_TABLE_COLUMNS, 1},
    {SQL_CURSOR_COMMIT_BEHAVIOR, NULL, SQL_CB_CLOSE, 1},
    {SQL_CURSOR_ROLLBACK_BEHAVIOR, NULL, SQL_CB_CLOSE, 1},
    {SQL_TXN_ISOLATION_OPTION, NULL, SQL_TXN_READ_COMMITTED, 0},
    {SQL_DEFAULT_TXN_ISOLATION, NULL, SQL_TXN_READ_COMMITTED, 0},
    {SQL_MAX_CONCURRENT_ACTIVITIES, NULL, 0, 1},
    {SQL_MAX_ROW_SIZE, NULL, 2096, 0},
    {SQL_MAX_ROW_SIZE_INCLUDES_LONG, "N", 0, 0},
};

VO_EXPORT SQLRETURN SQLGetInfo(SQLHDBC ConnectionHandle, SQLUSMALLINT InfoType,
                               SQLPOINTER InfoValue, SQLSMALLINT BufferLength,
                               SQLSMALLINT *StringLength)
{
    const struct vo_real_driver *real = vo_real();
    vo_diag_clear(ConnectionHandle);
    for (size_t i = 0; i < COUNT(info); i++) {
        if (info[i].type != InfoType)
            continue;
        if (!info[i].text) {
            if (InfoValue && info[i].small)
                *(SQLUSMALLINT *)InfoValue = (SQLUSMALLINT)info[i].number;
            else if (InfoValue)
                *(SQLUINTEGER *)InfoValue = info[i].number;
            if (StringLength)
                *StringLength = info[i].small ? sizeof(SQLUSMALLINT) : sizeof(SQLUINTEGER);
            return SQL_SUCCESS;
        }
        size_t n = strlen(info[i].text);
        if (StringLength)
            *StringLength = (SQLSMALLINT)n;
        if (!InfoValue || BufferLength <= 0)
            return SQL_SUCCESS;
        size_t fit = n < (size_t)BufferLength ? n : (size_t)BufferLength - 1;
        memcpy(InfoValue, info[i].text, fit);
        ((char *)InfoValue)[fit] = '\0';
        if (fit == n)
            return SQL_SUCCESS;
        vo_diag_set(ConnectionHandle, "01004", "String data, right truncated");
        return SQL_SUCCESS_WITH_INFO;
    }
    return real ? real->SQLGetInfo(ConnectionHandle, InfoType, InfoValue, BufferLength,
                                   StringLength)
                : SQL_ERROR;
}
