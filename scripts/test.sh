#!/usr/bin/env bash
# Builds everything and runs every test: native tests, then the Win32 tests
# under Wine (headless, and an X11 group on Xvfb), with a PostgreSQL server
# of their own on 127.0.0.1. Ends with "N passed, N failed".
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
setup_machine
"$REPO/scripts/build.sh"

arch="$(wine_arch)"
ensure_sample_db "$(run_dir "$arch")"
ensure_prefix "$arch" null &
ensure_prefix "$arch" x11 &
wait
register_standin_setup "$arch" null
register_standin_setup "$arch" x11

pg_dir="$(mktemp -d /tmp/vo-pg.XXXXXX)"
cleanup() {
  "$REPO/scripts/pg-server.sh" stop "$pg_dir" || true
  rm -rf "$pg_dir"
  stop_ftp_server
  stop_wineserver "$arch" null
  stop_wineserver "$arch" x11
  stop_xvfb
}
trap cleanup EXIT
start_xvfb
start_ftp_server "$BUILD/$arch/ftp-root" || true  # without it the transfer tests fail and say why
# The tests on a server read it from VO_PG_SERVER; one that cannot be reached
# makes them fail and say so.
if ! VO_PG_SERVER="$("$REPO/scripts/pg-server.sh" start "$pg_dir")"; then
  echo "could not start PostgreSQL:" >&2
  tail -20 "$pg_dir/server.log" >&2 || true
  VO_PG_SERVER="Driver={PostgreSQL ANSI};Server=127.0.0.1;Port=1;Uid=vo;"
fi
export VO_PG_SERVER VO_PG_DIR="$pg_dir"
start_wineserver "$arch" null
start_wineserver "$arch" x11

passed=0 failed=0
run_ctest() {  # build dir, extra ctest arguments...
  local dir="$1" out
  shift
  out="$(mktemp)"
  ctest --test-dir "$dir" --no-tests=error --output-on-failure "$@" 2>&1 | tee "$out" || true
  local line total bad
  line="$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$out" | tail -1)"
  if [ -z "$line" ]; then
    failed=$((failed + 1))
  else
    bad="$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")"
    total="$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")"
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  fi
  rm -f "$out"
}

log "native tests"
run_ctest "$BUILD/native" -j2
log "Win32 tests under Wine ($arch)"
# One at a time: the tests share the prefix's registry and desktop.
run_ctest "$BUILD/$arch" -j1

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
