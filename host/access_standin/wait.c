#include <time.h>

#include "sqlite_link.h"
#include "standin.h"
#include "wait.h"

long long vo_now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

/* Sleeps in short steps, like the real driver's handler, until the limit. */
static int busy_wait(void *arg, int count)
{
    struct vo_conn *c = arg;
    long long now = vo_now_ms();
    long long start;

    if (c->wait_armed) {
        if (!c->wait_start_ms)
            c->wait_start_ms = now;
        start = c->wait_start_ms;
    } else {
        static __thread long long episode_start;
        if (count == 0)
            episode_start = now;
        start = episode_start;
    }
    long long left = start + VO_LOCK_WAIT_MS - now;
    if (left <= 0)
        return 0;
    struct timespec pause = {0, (left < 10 ? left : 10) * 1000000L};
    nanosleep(&pause, NULL);
    return 1;
}

void vo_wait_install(struct vo_conn *c)
{
    if (c && c->db)
        sqlite3_busy_handler(c->db, busy_wait, c);
}

void vo_wait_arm_from(struct vo_conn *c, long long start_ms)
{
    if (!c)
        return;
    c->wait_armed = 1;
    c->wait_start_ms = start_ms;
}

/* The clock starts at the call's first wait: most calls never wait, and
 * reading it on every call costs the served rows' SQLGetData. */
void vo_wait_arm(struct vo_conn *c)
{
    vo_wait_arm_from(c, 0);
}

void vo_wait_disarm(struct vo_conn *c)
{
    if (c)
        c->wait_armed = 0;
}

struct vo_stmt *vo_stmt_enter(SQLHSTMT stmt)
{
    struct vo_stmt *s = vo_stmt_find(stmt);
    if (s) {
        s->has_diag = 0;
        vo_wait_arm(s->conn);
    }
    return s;
}

SQLRETURN vo_stmt_leave(struct vo_stmt *s, SQLRETURN ret)
{
    if (s)
        vo_wait_disarm(s->conn);
    return ret;
}
