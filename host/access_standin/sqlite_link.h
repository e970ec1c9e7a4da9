/*
 * SQLite as the stand-in reaches it: through the routines the GBK LIKE
 * extension was handed when SQLite loaded it, so the stand-in needs no
 * SQLite library of its own and calls the very one the real driver uses.
 */
#ifndef ACCESS_STANDIN_SQLITE_LINK_H
#define ACCESS_STANDIN_SQLITE_LINK_H

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3

/*
 * The connection the real driver opened and loaded the extension into,
 * during the SQLDriverConnect this thread just made; NULL when there is
 * none (then the stand-in only forwards).
 */
sqlite3 *vo_take_sqlite_connection(void);

/* Whether the extension beside the stand-in can hand its connection over. */
int vo_sqlite_connection_available(void);

/* How many values the extension's length check refused on this thread so
 * far (0 without the extension). */
unsigned long vo_refused_values(void);

#endif
