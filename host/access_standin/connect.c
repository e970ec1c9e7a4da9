/*
 * Connecting: the program speaks of an Access file (DBQ=...), the real
 * driver wants a SQLite file (Database=...) plus the GBK LIKE extension.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "connstr.h"
#include "create_on_connect.h"
#include "dospath.h"
#include "registry.h"
#include "sqlite_link.h"
#include "standin.h"
#include "wait.h"

/* SQLite's Unix file layer refuses longer path names, and the real driver
 * keeps its connection values in buffers of this size. */
#define VO_MAX_PATH (SQL_MAX_MESSAGE_LENGTH - 1)

/*
 * A GBK text whose bytes B5 A5 are a whole character and whose bytes C4 B5
 * straddle two.  SQLite's own LIKE gets the first wrong, a byte-wise one the
 * second; only the extension gets both right.
 */
static const char probe_sql[] =
    "SELECT '\xB5\xC4\xB5\xA5' LIKE '%\xB5\xA5%', '\xB5\xC4\xB5\xA5' LIKE '%\xC4\xB5%'";

static int gbk_like_active(const struct vo_real_driver *real, SQLHDBC dbc)
{
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    SQLINTEGER inside = -1, across = -1;
    SQLLEN ind1 = 0, ind2 = 0;
    int ok = 0;

    if (!SQL_SUCCEEDED(real->SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt)))
        return 0;
    if (SQL_SUCCEEDED(real->SQLExecDirect(stmt, (SQLCHAR *)probe_sql, SQL_NTS)) &&
        SQL_SUCCEEDED(real->SQLFetch(stmt)) &&
        SQL_SUCCEEDED(real->SQLGetData(stmt, 1, SQL_C_SLONG, &inside, 0, &ind1)) &&
        SQL_SUCCEEDED(real->SQLGetData(stmt, 2, SQL_C_SLONG, &across, 0, &ind2)))
        ok = ind1 != SQL_NULL_DATA && ind2 != SQL_NULL_DATA && inside == 1 && across == 0;
    real->SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return ok;
}

/* The real driver's first message on DBC, or "" (it may explain a failed
 * extension load). */
static void real_dbc_message(const struct vo_real_driver *real, SQLHDBC dbc, char *buf,
                             SQLSMALLINT size)
{
    SQLCHAR state[6];
    SQLINTEGER native;
    SQLSMALLINT len;

    buf[0] = '\0';
    if (!SQL_SUCCEEDED(real->SQLGetDiagRec(SQL_HANDLE_DBC, dbc, 1, state, &native,
                                           (SQLCHAR *)buf, size, &len)))
        buf[0] = '\0';
}

/*
 * Whether PATH starts like an SQLite database.  SQLite itself would take an
 * empty file for an empty database (and write to it), and the real driver's
 * NoCreat only keeps it from making a missing one; the file is only read.
 */
static int database_header(const char *path, char *why, size_t whylen)
{
    static const char magic[16] = "SQLite format 3";
    unsigned char head[100];
    size_t got = 0;
    int fd = open(path, O_RDONLY | O_CLOEXEC);

    if (fd < 0) {
        snprintf(why, whylen, "cannot read it: %s", strerror(errno));
        return 0;
    }
    while (got < sizeof head) {
        ssize_t n = read(fd, head + got, sizeof head - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += (size_t)n;
    }
    close(fd);
    if (got == 0)
        snprintf(why, whylen, "the file is empty");
    else if (got < sizeof head || memcmp(head, magic, sizeof magic) != 0)
        snprintf(why, whylen, "the file has no database header");
    else
        return 1;
    return 0;
}

/* Reads the schema within the stand-in's lock wait: a file locked for
 * longer, or damaged past its header, fails the connection here rather
 * than the first statement. */
static SQLRETURN check_readable(const struct vo_real_driver *real, SQLHDBC dbc, struct vo_conn *c,
                                const char *path)
{
    static const char sql[] = "SELECT count(*) FROM sqlite_master";

    if (!c || !c->db) {
        /* Without SQLite's own handle the real driver reads it, with its
         * busy wait set to the same limit. */
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        SQLRETURN ret = real->SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
        if (SQL_SUCCEEDED(ret))
            ret = real->SQLExecDirect(stmt, (SQLCHAR *)sql, SQL_NTS);
        if (stmt)
            real->SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        if (!SQL_SUCCEEDED(ret))
            vo_diag_set(dbc, "08001", "cannot read the database %s", path);
        return SQL_SUCCEEDED(ret) ? SQL_SUCCESS : SQL_ERROR;
    }
    sqlite3_stmt *st = NULL;
    int rc = sqlite3_prepare_v2(c->db, sql, -1, &st, NULL);
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
        rc = SQLITE_OK;
    char message[SQL_MAX_MESSAGE_LENGTH];
    snprintf(message, sizeof message, "%s", sqlite3_errmsg(c->db));
    sqlite3_finalize(st);
    switch (rc & 0xff) {
    case SQLITE_OK:
        return SQL_SUCCESS;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        vo_diag_set(dbc, "08001", "the database %s is locked by another program; gave up after "
                    "%ld s", path, VO_LOCK_WAIT_MS / 1000);
        break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        vo_diag_set(dbc, "08001", "%s is not a database: %s", path, message);
        break;
    default:
        vo_diag_set(dbc, "08001", "cannot read the database %s: %s", path, message);
        break;
    }
    return SQL_ERROR;
}

/*
 * Another program's reading keeps no save waiting, and a save no reader, as
 * with the Access driver, which locks pages, not the file: SQLite's
 * write-ahead log. Each commit is copied into the file itself at once
 * (unless a reader still needs the pages it replaces), so the file as a copy
 * or another program sees it holds every saved change. A file that cannot
 * switch now (another program is reading it, or its folder is read-only)
 * stays as it is, without waiting.
 */
static void use_write_ahead_log(const struct vo_real_driver *real, SQLHDBC dbc, struct vo_conn *c)
{
    static const char *const pragmas[] = {"PRAGMA journal_mode=WAL", "PRAGMA wal_autocheckpoint=1"};

    if (c && c->db) {
        sqlite3_busy_handler(c->db, NULL, NULL);
        for (size_t i = 0; i < sizeof pragmas / sizeof pragmas[0]; i++)
            sqlite3_exec(c->db, pragmas[i], NULL, NULL, NULL);
        vo_wait_install(c);
        return;
    }
    for (size_t i = 0; i < sizeof pragmas / sizeof pragmas[0]; i++) {
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        if (SQL_SUCCEEDED(real->SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt))) {
            real->SQLExecDirect(stmt, (SQLCHAR *)pragmas[i], SQL_NTS);
            real->SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        }
    }
}

/* The Unix file DBQ names, checked to be an SQLite database the real
 * driver can open; NULL with the connection's diagnostic set. */
static char *database_file(SQLHDBC dbc, const char *dbq, const char *default_dir)
{
    char why[SQL_MAX_MESSAGE_LENGTH];
    char *prefix = vo_wine_prefix();
    char *path = prefix ? vo_database_path(dbq, default_dir, prefix, why, sizeof why) : NULL;
    struct stat st;

    if (!prefix)
        snprintf(why, sizeof why, "out of memory");
    free(prefix);
    if (!path)
        vo_diag_set(dbc, "08001", "cannot use DBQ=%s: %s", dbq ? dbq : "", why);
    else if (stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        vo_diag_set(dbc, "08001", "database file not found: %s (%s)", path, dbq);
    else if (!database_header(path, why, sizeof why))
        vo_diag_set(dbc, "08001", "%s is not a database: %s", path, why);
    /* The real driver splits its values at ';'. */
    else if (strlen(path) > VO_MAX_PATH || strchr(path, ';'))
        vo_diag_set(dbc, "08001", "the SQLite driver cannot open a path this long or with ';': %s",
                    path);
    else
        return path;
    free(path);
    return NULL;
}

SQLRETURN vo_connect_database(const struct vo_real_driver *real, SQLHDBC dbc, const char *dbq,
                              const char *default_dir)
{
    char extension[SQL_MAX_MESSAGE_LENGTH * 2];
    char reason[SQL_MAX_MESSAGE_LENGTH];
    char *target = NULL;
    int connected = 0;
    long long started = vo_now_ms();
    struct vo_conn *c = vo_conn_find(dbc, 1);
    SQLRETURN ret = SQL_ERROR;
    char *path = database_file(dbc, dbq, default_dir);

    if (!path)
        goto fail;
    snprintf(extension, sizeof extension, "%s/%s", vo_module_dir(), VO_EXTENSION_FILE);
    /* ... and its extension list at ','. */
    if (strlen(extension) > VO_MAX_PATH || strpbrk(extension, ";,")) {
        vo_diag_set(dbc, "08001", "the driver's directory cannot be passed to SQLite: %s",
                    extension);
        goto fail;
    }
    if (!(target = malloc(strlen(path) + strlen(extension) + 64))) {
        vo_diag_set(dbc, "HY001", "out of memory");
        goto fail;
    }
    /*
     * NoCreat: a mistyped DBQ must fail instead of making an empty file.
     * Timeout: the real driver retries a locked database in loops of its
     * own, on top of SQLite's busy wait; with the stand-in's busy handler
     * on the connection those loops should give up at once, else they get
     * the stand-in's wait.
     */
    sprintf(target, "Database=%s;NoCreat=1;LoadExt=%s;Timeout=%ld", path, extension,
            c && vo_sqlite_connection_available() ? 1L : VO_LOCK_WAIT_MS);
    ret = real->SQLDriverConnect(dbc, NULL, (SQLCHAR *)target, SQL_NTS, NULL, 0, NULL,
                                 SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(ret))
        goto fail;
    connected = 1;
    if (c) {
        c->db = vo_take_sqlite_connection();
        vo_wait_install(c);
        vo_wait_arm_from(c, started);
    }
    if (!SQL_SUCCEEDED(check_readable(real, dbc, c, path)))
        goto fail;
    /* Read before the probe, which may clear it. */
    real_dbc_message(real, dbc, reason, sizeof reason);
    if (!gbk_like_active(real, dbc)) {
        /* Without the extension SQLite's LIKE quietly mismatches GBK text. */
        fprintf(stderr,
                VO_LOG_PREFIX "GBK LIKE extension is not active (%s)%s%s; refusing to open %s\n",
                extension, reason[0] ? ": " : "", reason, path);
        vo_diag_set(dbc, "HY000", "GBK LIKE extension is not active (%s)%s%s", extension,
                    reason[0] ? ": " : "", reason);
        goto fail;
    }
    use_write_ahead_log(real, dbc, c);
    vo_wait_disarm(c);
    free(target);
    free(path);
    return ret;

fail:
    vo_wait_disarm(c);
    if (connected) {
        if (c)
            c->db = NULL;
        real->SQLDisconnect(dbc);
    }
    free(target);
    free(path);
    return SQL_SUCCEEDED(ret) ? SQL_ERROR : ret;
}

/* Looks KEY of data source DSN up in odbc.ini through unixODBC's installer
 * library, which the driver manager has loaded already. */
static char *dsn_value(const char *dsn, const char *key)
{
    typedef int (*get_profile_fn)(LPCSTR, LPCSTR, LPCSTR, LPSTR, int, LPCSTR);
    static const char *const libs[] = {"libodbcinst.so.2", "libodbcinst.so"};
    char buf[SQL_MAX_MESSAGE_LENGTH];
    get_profile_fn get = NULL;
    void *lib = NULL;

    for (size_t i = 0; i < sizeof libs / sizeof libs[0] && !lib; i++)
        lib = dlopen(libs[i], RTLD_NOW | RTLD_LOCAL);
    if (lib)
        get = (get_profile_fn)dlsym(lib, "SQLGetPrivateProfileString");
    buf[0] = '\0';
    if (get)
        get(dsn, key, "", buf, sizeof buf, "ODBC.INI");
    if (lib)
        dlclose(lib);
    return buf[0] ? strdup(buf) : NULL;
}

static char *copy_text(const SQLCHAR *text, SQLINTEGER len)
{
    size_t n = len == SQL_NTS ? strlen((const char *)text) : (size_t)len;
    char *out = malloc(n + 1);

    if (out) {
        memcpy(out, text, n);
        out[n] = '\0';
    }
    return out;
}

VO_EXPORT SQLRETURN SQLDriverConnect(SQLHDBC hdbc, SQLHWND hwnd, SQLCHAR *szConnStrIn,
                                     SQLSMALLINT cbConnStrIn, SQLCHAR *szConnStrOut,
                                     SQLSMALLINT cbConnStrOutMax, SQLSMALLINT *pcbConnStrOut,
                                     SQLUSMALLINT fDriverCompletion)
{
    const struct vo_real_driver *real = vo_real();
    SQLRETURN ret;

    /* No dialogs: a Linux driver has no window to show them in, so every
     * completion mode works from what the string says. */
    (void)hwnd;
    (void)fDriverCompletion;
    if (!real)
        return SQL_ERROR;
    vo_diag_clear(hdbc);
    if (!szConnStrIn || (cbConnStrIn < 0 && cbConnStrIn != SQL_NTS)) {
        vo_diag_set(hdbc, "HY090", "invalid connection string length");
        return SQL_ERROR;
    }
    char *text = copy_text(szConnStrIn, cbConnStrIn);
    if (!text) {
        vo_diag_set(hdbc, "HY001", "out of memory");
        return SQL_ERROR;
    }
    size_t len = strlen(text);
    char *dbq = vo_connstr_get(text, len, "DBQ");
    char *dir = vo_connstr_get(text, len, "DefaultDir");
    char *dsn = vo_connstr_get(text, len, "DSN");
    if (!dbq && dsn) {
        dbq = dsn_value(dsn, "DBQ");
        if (!dir)
            dir = dsn_value(dsn, "DefaultDir");
    }
    char *create_db = vo_connstr_get(text, len, VO_CREATE_DB_KEYWORD);
    if (create_db && !vo_create_on_connect(hdbc, create_db, &dbq)) {
        ret = SQL_ERROR;
    } else if (!dbq) {
        vo_diag_set(hdbc, "08001", "the connection string names no database file (DBQ=)");
        ret = SQL_ERROR;
    } else {
        ret = vo_connect_database(real, hdbc, dbq, dir);
    }

    if (SQL_SUCCEEDED(ret)) {
        /* Nothing was added to what the caller said, so that is the
         * completed connection string. */
        if (pcbConnStrOut)
            *pcbConnStrOut = (SQLSMALLINT)(len > 0x7fff ? 0x7fff : len);
        if (szConnStrOut && cbConnStrOutMax > 0) {
            size_t n = len < (size_t)cbConnStrOutMax ? len : (size_t)cbConnStrOutMax - 1;
            memcpy(szConnStrOut, text, n);
            szConnStrOut[n] = '\0';
            if (n < len) {
                vo_diag_set(hdbc, "01004", "connection string truncated to %d bytes",
                            (int)cbConnStrOutMax - 1);
                ret = SQL_SUCCESS_WITH_INFO;
            }
        }
    }
    free(create_db);
    free(dbq);
    free(dir);
    free(dsn);
    free(text);
    return ret;
}

VO_EXPORT SQLRETURN SQLConnect(SQLHDBC ConnectionHandle, SQLCHAR *ServerName,
                               SQLSMALLINT NameLength1, SQLCHAR *UserName,
                               SQLSMALLINT NameLength2, SQLCHAR *Authentication,
                               SQLSMALLINT NameLength3)
{
    const struct vo_real_driver *real = vo_real();
    SQLRETURN ret;

    /* An Access file without a workgroup has no users to check. */
    (void)UserName;
    (void)NameLength2;
    (void)Authentication;
    (void)NameLength3;
    if (!real)
        return SQL_ERROR;
    vo_diag_clear(ConnectionHandle);
    if (!ServerName || (NameLength1 < 0 && NameLength1 != SQL_NTS)) {
        vo_diag_set(ConnectionHandle, "HY090", "invalid data source name");
        return SQL_ERROR;
    }
    char *dsn = copy_text(ServerName, NameLength1);
    char *dbq = dsn ? dsn_value(dsn, "DBQ") : NULL;
    char *dir = dsn ? dsn_value(dsn, "DefaultDir") : NULL;
    if (!dbq) {
        vo_diag_set(ConnectionHandle, "IM002", "data source %s has no DBQ= entry",
                    dsn ? dsn : "");
        ret = SQL_ERROR;
    } else {
        ret = vo_connect_database(real, ConnectionHandle, dbq, dir);
    }
    free(dsn);
    free(dbq);
    free(dir);
    return ret;
}
