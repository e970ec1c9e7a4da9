#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>

#include "sqlite_link.h"
#include "standin.h"

SQLITE_EXTENSION_INIT1

typedef int (*take_fn)(sqlite3 **, const sqlite3_api_routines **);

static take_fn find_take(void **lib, int flags)
{
    char path[SQL_MAX_MESSAGE_LENGTH * 2];

    snprintf(path, sizeof path, "%s/%s", vo_module_dir(), VO_EXTENSION_FILE);
    *lib = dlopen(path, flags);
    return *lib ? (take_fn)dlsym(*lib, "vo_gbklike_take_connection") : NULL;
}

int vo_sqlite_connection_available(void)
{
    void *lib;
    take_fn take = find_take(&lib, RTLD_NOW | RTLD_LOCAL);
    if (lib)
        dlclose(lib);
    return take != NULL;
}

sqlite3 *vo_take_sqlite_connection(void)
{
    sqlite3 *db = NULL;
    const sqlite3_api_routines *api = NULL;
    void *lib;

    /* SQLite has the extension loaded already; this finds that copy. */
    take_fn take = find_take(&lib, RTLD_NOW | RTLD_NOLOAD);
    if (!lib)
        return NULL;
    if (take && take(&db, &api) && api)
        sqlite3_api = api;
    else
        db = NULL;
    dlclose(lib);
    return db;
}

typedef unsigned long (*count_fn)(void);
static count_fn refused_count;
static pthread_once_t count_once = PTHREAD_ONCE_INIT;

static void find_count(void)
{
    char path[SQL_MAX_MESSAGE_LENGTH * 2];

    snprintf(path, sizeof path, "%s/%s", vo_module_dir(), VO_EXTENSION_FILE);
    /* Loaded by SQLite already; kept loaded by this reference. */
    void *lib = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (lib)
        refused_count = (count_fn)dlsym(lib, "vo_gbklike_refused_values");
}

unsigned long vo_refused_values(void)
{
    pthread_once(&count_once, find_count);
    return refused_count ? refused_count() : 0;
}
