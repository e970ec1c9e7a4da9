#!/usr/bin/env bash
# The full listing from a PostgreSQL server against psql on the same server,
# with the same client encoding (GBK), all in one run of this script:
#   tools/bench/run-pg-benchmarks.sh [UNITS [RUNS]]     (default 100000 5)
# A server of its own (scripts/pg-server.sh) gets the units of the
# benchmarks' Access file (the same units run-benchmarks.sh lists).
# psql:   psql -c "\copy (select * from 单位信息) to '/dev/null'"
# native: vo-bench-listing, the connection's rows into the record list's rows
# wine:   vo-bench-window, login to count (the main window's creation until
#         its count label shows the number of units), under Wine
# driver: vo-bench-driver under Wine, the driver's rows fetched into bound
#         buffers and dropped: the best the program could reach with those options
# for each set of driver options below; every time is the best of RUNS,
# every peak the largest. "peak MB" is the process's peak when the count
# shows; "listing" memory is that peak less the same window's peak on the
# same driver and an empty table (Wine, the window, its fonts and the
# driver), against the table's text (the bytes of every value in GBK).
# Then a save in one program while another searches every unit
# (vo-bench-save-wait), on the server and on the Access file.
# VO_BENCH_ARCH=win32|win64 picks the Windows build (default: the one the
# Wine tests use).
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
units="${1:-100000}"
runs="${2:-5}"
arch="${VO_BENCH_ARCH:-$(wine_arch)}"
db="$(bench_database "$units")"
export_test_odbc
table="$(gbk 单位信息)"

pg_dir="$(mktemp -d /tmp/vo-pg-bench.XXXXXX)"
cleanup() {
  "$REPO/scripts/pg-server.sh" stop "$pg_dir" || true
  rm -rf "$pg_dir"
  stop_wineserver "$arch" null
}
trap cleanup EXIT
server="$("$REPO/scripts/pg-server.sh" start "$pg_dir")"
port="$(cat "$pg_dir/port")"
psql_gbk() { PGCLIENTENCODING=GBK psql -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U vo -d vo "$@"; }

# An empty copy of the database: the window's memory without units.
psql_gbk -d postgres -c "create database vo_empty owner vo template vo" >/dev/null
# The units, in the order of their record numbers; the server numbers them anew from 1.
columns=$(sqlite3 "$db" "select group_concat('\"' || name || '\"', ',') from pragma_table_info('$table') where cid > 0")
sqlite3 -csv "$db" "select $columns from \"$table\" order by rowid" |
  psql_gbk -c "\\copy \"$(gbk 单位信息表)\" ($columns) from stdin with (format csv)"
psql_gbk -c "vacuum analyze \"$(gbk 单位信息表)\"" >/dev/null
text_mb=$(text_megabytes "$db" "$table")

native_listing() {  # connection: best seconds, largest growth of memory (MB)
  local i line bt=999 bg=0
  for ((i = 0; i < runs; i++)); do
    line=$("$BUILD/native/tools/bench/vo-bench-listing" "$1" | grep '^rows') || { echo "NaN 0"; return; }
    set -- "$1" $line
    bt=$(min "$bt" "$5"); bg=$(max "$bg" "$(awk -v p="$7" -v b="${8#(}" 'BEGIN{print p-b}')")
  done
  echo "$bt $bg"
}

wine_window() {  # connection [BASE_MB]: best login to count, largest peak at the count and its growth over BASE_MB
  local i line bt=999 bp=0
  for ((i = 0; i < runs; i++)); do
    line=$(ODBCSYSINI="$wine_odbc" "$WINELOADER" "$BUILD/$arch/tools/bench/vo-bench-window.exe" "$1" 2>/dev/null |
      grep -a '^rows') || { echo "NaN 0 0"; return; }
    set -- "$1" "${2:-0}" $line
    bt=$(min "$bt" "${18}"); bp=$(max "$bp" "${22}")
  done
  echo "$bt $bp $(awk -v p="$bp" -v b="${2:-0}" 'BEGIN{print p-b}')"
}

driver_alone() {  # connection: best seconds of the driver alone, under Wine
  local i line bt=999
  for ((i = 0; i < runs; i++)); do
    line=$(ODBCSYSINI="$wine_odbc" "$WINELOADER" "$BUILD/$arch/tools/bench/vo-bench-driver.exe" "$1" 2>/dev/null |
      grep -a '^rows') || { echo "NaN"; return; }
    set -- "$1" $line
    bt=$(min "$bt" "$5")
  done
  echo "$bt"
}

ensure_prefix "$arch" null
start_wineserver "$arch" null
wine_odbc="$(wine_odbc_dir "$arch")"

read -r p_copy p_mb < <(best env PGCLIENTENCODING=GBK psql -h 127.0.0.1 -p "$port" -U vo -d vo \
  -c "$(gbk "\\copy (select * from 单位信息) to '/dev/null'")")
printf '%s units, %s MB of text; psql \\copy with client encoding GBK: %s s (best of %s)\n' "$units" "$text_mb" "$p_copy" "$runs"
printf '%-58s %8s %8s %10s %10s %9s %9s\n' "driver options (after Server, Port, Database, Uid)" "native s" "wine s" "x psql" "peak MB" "listing/text" "driver s"
for options in \
  "ConnSettings=set client_encoding to 'GBK';" \
  "ConnSettings=set client_encoding to 'GBK';UseDeclareFetch=1;Fetch=100;" \
  "$(pg_options)" \
  "ConnSettings=set client_encoding to 'GBK';UseDeclareFetch=1;Fetch=5000;UseServerSidePrepare=0;"; do
  connection="${server%%ConnSettings=*}Database=vo;${options}"
  read -r n_s _ < <(native_listing "$connection")
  read -r _ base_mb _ < <(wine_window "${connection/Database=vo;/Database=vo_empty;}")
  read -r w_s w_peak w_growth < <(wine_window "$connection" "$base_mb")
  d_s=$(driver_alone "$connection")
  printf '%-58s %8s %8s %10s %10s %9s %9s\n' "${options#ConnSettings=set client_encoding to \'GBK\';}" "$n_s" "$w_s" \
    "x$(ratio "$w_s" "$p_copy")" "$w_peak" "x$(ratio "$w_growth" "$text_mb")" "$d_s (x$(ratio "$d_s" "$p_copy"))"
done
one="$(bench_database 1)"
read -r _ base_mb _ < <(wine_window "Z:${one//\//\\}")
read -r a_s a_peak a_growth < <(wine_window "Z:${db//\//\\}" "$base_mb")
printf '%-58s %8s %8s %10s %10s %9s\n' "(the Access file, for comparison)" "" "$a_s" "" "$a_peak" "x$(ratio "$a_growth" "$text_mb")"

echo "a save while another program searches every unit (vo-bench-save-wait):"
"$BUILD/native/tools/bench/vo-bench-save-wait" "${server%%ConnSettings=*}Database=vo;$(pg_options)" | sed 's/^/  server:      /'
copy="$BUILD/bench/save-wait.mdb"
cp "$db" "$copy"
"$BUILD/native/tools/bench/vo-bench-save-wait" "$copy" | sed 's/^/  Access file: /'
rm -f "$copy"
