#!/usr/bin/env bash
# A PostgreSQL server of the tests' own, on 127.0.0.1 and a free port:
#   scripts/pg-server.sh start DIR    make a cluster in DIR (when it has none) and start it
#   scripts/pg-server.sh stop DIR     stop it (DIR stays, for another start)
#   scripts/pg-server.sh restart DIR  stop and start it again on the same port
# A new cluster gets the role "vo" (who may create databases) and the
# database "vo" made by server/postgresql/schema.sql, run with psql as an
# office's administrator would; tests copy it into databases of their own.
# start prints the server's connection text without a database, which the
# tests read from VO_PG_SERVER. Each command touches DIR/done when it ends,
# for callers that cannot wait for it (a test under Wine).
# For tests only: everyone on 127.0.0.1 may connect without a password, and
# the server does not flush its writes to disk.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

command="${1:-}"
dir="${2:-}"
[ -n "$command" ] && [ -n "$dir" ] || { echo "usage: pg-server.sh start|stop|restart DIR" >&2; exit 2; }
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
[ -x "$bin/pg_ctl" ] || { echo "pg-server.sh: no PostgreSQL server (package postgresql)" >&2; exit 1; }
data="$dir/data"
rm -f "$dir/done"
trap 'touch "$dir/done" 2>/dev/null || true' EXIT

# The server refuses to run as root.
as_server() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

free_port() {
  /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

start() {
  local fresh=0 port
  mkdir -p "$dir"
  if [ ! -f "$data/PG_VERSION" ]; then
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
    as_server "$bin/initdb" -D "$data" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >/dev/null
    fresh=1
  fi
  [ -s "$dir/port" ] || free_port > "$dir/port"
  port="$(cat "$dir/port")"
  as_server "$bin/pg_ctl" -D "$data" status >/dev/null 2>&1 ||
    as_server "$bin/pg_ctl" -D "$data" -l "$dir/server.log" -w -t 60 \
      -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off" start >/dev/null
  if [ "$fresh" = 1 ]; then
    psql -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U postgres -d postgres \
      -c "create role vo login createdb" -c "create database vo owner vo encoding 'UTF8' template template0" >/dev/null
    psql -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U vo -d vo -f "$REPO/server/postgresql/schema.sql" >/dev/null
  fi
  echo "Driver={PostgreSQL ANSI};Server=127.0.0.1;Port=$port;Uid=vo;$(pg_options)"
}

stop() {
  [ -f "$data/postmaster.pid" ] || return 0
  as_server "$bin/pg_ctl" -D "$data" -w -t 60 -m fast stop >/dev/null
}

case "$command" in
  start) start ;;
  stop) stop ;;
  restart) stop; start >/dev/null ;;
  *) echo "usage: pg-server.sh start|stop|restart DIR" >&2; exit 2 ;;
esac
