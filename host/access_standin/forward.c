/*
 * Loads the SQLite ODBC driver and passes every call the stand-in does not
 * handle itself straight through to it.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "standin.h"
#include "wait.h"

#ifndef VO_REAL_DRIVER_PATH
#error "VO_REAL_DRIVER_PATH (the SQLite ODBC driver to forward to) must be defined"
#endif

/* The real driver is loaded at most once, on the first call of vo_real or vo_module_dir;
   concurrent first calls wait for that one load. */
static pthread_once_t load_once = PTHREAD_ONCE_INIT;
static void *real_lib;
static struct vo_real_driver real_fns;
/* Stays NULL unless every symbol resolved, so callers test it before forwarding. */
static const struct vo_real_driver *real_driver;
/* Left empty when the module's own path cannot be found. */
static char module_dir[PATH_MAX];

static void find_module_dir(void)
{
    Dl_info info;
    char resolved[PATH_MAX];
    char *slash;

    if (!dladdr((void *)&find_module_dir, &info) || !info.dli_fname)
        return;
    /* Should realpath fail, the unresolved name is used as it is. */
    if (!realpath(info.dli_fname, resolved))
        snprintf(resolved, sizeof resolved, "%s", info.dli_fname);
    slash = strrchr(resolved, '/');
    if (!slash)
        return;
    *slash = '\0';
    /* "/usr/lib/x.so" gives "/usr/lib"; "/x.so" leaves an empty string, which becomes "/". */
    snprintf(module_dir, sizeof module_dir, "%s", resolved[0] ? resolved : "/");
}

static void load_real_driver(void)
{
    const char *missing = NULL;

    find_module_dir();
    real_lib = dlopen(VO_REAL_DRIVER_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!real_lib) {
        fprintf(stderr, VO_LOG_PREFIX "cannot load the SQLite ODBC driver: %s\n", dlerror());
        return;
    }
    /* The function-pointer cast from dlsym's void * is what POSIX intends. */
#define VO_RESOLVE(ret, name, params, args)                               \
    real_fns.name = (ret(*) params)dlsym(real_lib, #name);                \
    if (!real_fns.name && !missing)                                       \
        missing = #name;
    /* Resolves every function VO_ODBC_API lists, of all three kinds, and remembers the first
       missing name. */
    VO_ODBC_API(VO_RESOLVE, VO_RESOLVE, VO_RESOLVE)
#undef VO_RESOLVE
    if (missing) {
        fprintf(stderr, VO_LOG_PREFIX "the SQLite ODBC driver %s lacks %s\n",
                VO_REAL_DRIVER_PATH, missing);
        /* Any missing symbol unloads the driver and leaves real_driver NULL, so every forwarded
           call fails. */
        dlclose(real_lib);
        real_lib = NULL;
        return;
    }
    real_driver = &real_fns;
}

const struct vo_real_driver *vo_real(void)
{
    pthread_once(&load_once, load_real_driver);
    return real_driver;
}

const char *vo_module_dir(void)
{
    pthread_once(&load_once, load_real_driver);
    return module_dir;
}

/* The driver manager unloads drivers it no longer uses; take ours along. */
__attribute__((destructor)) static void unload_real_driver(void)
{
    /* Runs when this library itself is unloaded. */
    if (real_lib)
        dlclose(real_lib);
    real_lib = NULL;
    real_driver = NULL;
}

/* Failure values by return type, chosen by pasting the type name: SQLRETURN gives SQL_ERROR, int
   gives ODBCINST_ERROR. */
#define VO_FAIL_SQLRETURN SQL_ERROR
#define VO_FAIL_int ODBCINST_ERROR

/* A plain pass-through that fails when the real driver could not be loaded. */
#define VO_FORWARD(ret, name, params, args)                               \
    VO_EXPORT ret name params                                             \
    {                                                                     \
        const struct vo_real_driver *real = vo_real();                    \
        return real ? real->name args : VO_FAIL_##ret;                    \
    }
/* The first of a parenthesised argument list: the statement handle. */
#define VO_FIRST(...) VO_FIRST_(__VA_ARGS__, 0)
/* VO_FIRST (a, b) becomes VO_FIRST_(a, b, 0) and so a; the appended 0 gives a one-argument list a
   tail for the variadic part. */
#define VO_FIRST_(first, ...) first

/* The statement is entered before the real call, vo_stmt_ran gets the function's name only on
   success, and vo_stmt_leave decides the return value. */
#define VO_FORWARD_STMT(ret, name, params, args)                          \
    VO_EXPORT ret name params                                             \
    {                                                                     \
        const struct vo_real_driver *real = vo_real();                    \
        if (!real)                                                        \
            return VO_FAIL_##ret;                                         \
        struct vo_stmt *s = vo_stmt_enter(VO_FIRST args);                 \
        ret r = real->name args;                                          \
        if (SQL_SUCCEEDED(r))                                             \
            vo_stmt_ran(VO_FIRST args, #name);                            \
        return vo_stmt_leave(s, r);                                       \
    }
/* Functions listed with VO_SKIP get no definition here. */
#define VO_SKIP(ret, name, params, args)

/* One expansion defines every forwarder the list names. */
VO_ODBC_API(VO_FORWARD, VO_FORWARD_STMT, VO_SKIP)
