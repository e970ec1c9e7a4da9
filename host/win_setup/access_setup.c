/*
 * The Access-driver stand-in's setup library on the Windows side (Wine only).
 *
 * Why it exists: under Wine, SQLConfigDataSource is Wine's odbccp32, which
 * reads the driver's Setup library from the Wine registry
 * (HKLM\Software\ODBC\ODBCINST.INI\<driver>, value Setup) and loads it as a
 * Windows DLL; it never asks unixODBC, so the stand-in's own (Linux)
 * ConfigDSN is out of its reach.  This DLL, registered there by the scripts,
 * hands CREATE_DB (or CREATE_DBV4) on to the stand-in through ODBC: it
 * connects with a keyword only the stand-in knows, and the stand-in makes
 * the file (and refuses an existing one) before it opens it.
 *
 * On Windows the real Access driver's own setup library does this; nothing
 * here ships.
 */
#include <windows.h>

#include <sql.h>
#include <sqlext.h>
#include <odbcinst.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Gives the reason where a caller can find it: the installer error stack
 * (Wine's may not keep it), the debugger output and stderr. */
static void report(DWORD code, const char *text)
{
    char line[SQL_MAX_MESSAGE_LENGTH + 64];

    snprintf(line, sizeof line, "access stand-in setup: %s\n", text);
    OutputDebugStringA(line);
    fputs(line, stderr);
    fflush(stderr);
    SQLPostInstallerError(code, text);
}

/* The value of KEY in a list of KEY=VALUE strings closed by an empty one. */
static const char *attribute(const char *list, const char *key)
{
    size_t n = strlen(key);

    for (const char *a = list; a && *a; a += strlen(a) + 1)
        if (_strnicmp(a, key, n) == 0 && a[n] == '=')
            return a + n + 1;
    return NULL;
}

/* Driver={DRIVER};StandinCreateDB={KEY=VALUE}, each '}' in a braced value doubled. */
static char *create_request(const char *driver, const char *key, const char *value)
{
    const char *parts[] = {"Driver={", driver, "};StandinCreateDB={", key, "=", value, "}"};
    size_t size = 1;

    for (size_t i = 0; i < sizeof parts / sizeof parts[0]; i++)
        size += 2 * strlen(parts[i]);
    char *text = malloc(size);
    if (!text)
        return NULL;
    char *out = text;
    for (size_t i = 0; i < sizeof parts / sizeof parts[0]; i++)
        for (const char *p = parts[i]; *p; p++) {
            *out++ = *p;
            if (*p == '}' && (i == 1 || i == 5))
                *out++ = '}';
        }
    *out = '\0';
    return text;
}

static BOOL create_database(const char *driver, const char *key, const char *value)
{
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    char *text = create_request(driver, key, value);
    BOOL ok = FALSE;

    if (!text) {
        report(ODBC_ERROR_OUT_OF_MEM, "out of memory");
        return FALSE;
    }
    if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)) &&
        SQL_SUCCEEDED(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0)) &&
        SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        SQLRETURN ret = SQLDriverConnect(dbc, NULL, (SQLCHAR *)text, SQL_NTS, NULL, 0, NULL,
                                         SQL_DRIVER_NOPROMPT);
        if (SQL_SUCCEEDED(ret)) {
            ok = TRUE;
            SQLDisconnect(dbc);
        } else {
            SQLCHAR state[6] = "", message[SQL_MAX_MESSAGE_LENGTH] = "";
            SQLINTEGER native = 0;
            SQLSMALLINT len = 0;
            SQLGetDiagRec(SQL_HANDLE_DBC, dbc, 1, state, &native, message, sizeof message, &len);
            report(ODBC_ERROR_CREATE_DSN_FAILED,
                   message[0] ? (const char *)message : "the driver could not create the file");
        }
    } else {
        report(ODBC_ERROR_GENERAL_ERR, "no ODBC environment");
    }
    if (dbc)
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    if (env)
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    free(text);
    return ok;
}

__declspec(dllexport) BOOL WINAPI ConfigDSN(HWND parent, WORD request, LPCSTR driver,
                                            LPCSTR attributes)
{
    const char *v4 = attribute(attributes, "CREATE_DBV4");
    const char *create_db = v4 ? v4 : attribute(attributes, "CREATE_DB");

    (void)parent;
    if (!create_db) {
        report(ODBC_ERROR_REQUEST_FAILED,
               "only CREATE_DB= and CREATE_DBV4= are supported by this setup");
        return FALSE;
    }
    if (request != ODBC_ADD_DSN && request != ODBC_CONFIG_DSN) {
        report(ODBC_ERROR_INVALID_REQUEST_TYPE, "CREATE_DB= needs an add or configure request");
        return FALSE;
    }
    return create_database(driver ? driver : "Microsoft Access Driver (*.mdb)",
                           v4 ? "CREATE_DBV4" : "CREATE_DB", create_db);
}
