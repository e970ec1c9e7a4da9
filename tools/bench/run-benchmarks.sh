#!/usr/bin/env bash
# Listing and search benchmarks against the sqlite3 command line on the same
# file, natively and under Wine, with peak memory; every figure is the best
# of RUNS runs (default 5), all taken in one run of this script.
#   tools/bench/run-benchmarks.sh [UNITS [RUNS]]     (default 100000 5)
# VO_BENCH_ARCH=win32|win64 picks the Windows build (default: the one the
# Wine tests use).
# "login to count" is the main window's creation up to its count label
# showing the number of units (it opens the database and lists every unit
# first), timed inside the program; the whole program process, Wine's start
# included, is shown beside it.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
units="${1:-100000}"
runs="${2:-5}"
arch="${VO_BENCH_ARCH:-$(wine_arch)}"
dir="$BUILD/bench"
db="$(bench_database "$units")"
export_test_odbc
table="$(gbk 单位信息)"
native="$BUILD/native/tools/bench/vo-bench-listing"
extension="$BUILD/native/host/lib/libgbklike.so"
search_sql="$dir/search.sql"
keyword="没有这个关键字"
"$native" "$db" --search "$keyword" --print-statement > "$search_sql"
# A search that finds units: "unit00" is in the e-mail address of the first
# 999 sample units (about 1% of 100,000), and nowhere else.
found_keyword="unit00"
found_sql="$dir/search-found.sql"
"$native" "$db" --search "$found_keyword" --print-statement > "$found_sql"
wine_odbc="$(wine_odbc_dir "$arch")"
# The table's text: every value's bytes.
text_mb=$(text_megabytes "$db" "$table")

# The main window benchmark, RUNS times: best login-to-count, relisting and
# search times, whole process, and the largest peaks (in-process and RSS).
window() {  # exe [keyword]
  local b_create=999 b_relist=999 b_search=999 b_proc=999 b_peak=0 b_rss=0 i out line exe="$1" keyword="${2:-}"
  out="$(mktemp)"
  for ((i = 0; i < runs; i++)); do
    line=$(ODBCSYSINI="$wine_odbc" /usr/bin/time -o "$out" -f "%e %M" "$WINELOADER" "$exe" "$dos" ${keyword:+"$keyword"} 2>/dev/null | grep -a '^rows') || true
    [ -n "$line" ] || { echo "failed: $exe" >&2; echo "NaN NaN NaN NaN 0 0"; rm -f "$out"; return; }
    read -r proc rss < "$out"
    set -- "$exe" $line
    b_create=$(min "$b_create" "${17}"); b_relist=$(min "$b_relist" "$7")
    b_search=$(min "$b_search" "${11}"); b_peak=$(max "$b_peak" "${15}")
    b_proc=$(min "$b_proc" "$proc"); b_rss=$(max "$b_rss" "$((rss / 1024))")
  done
  rm -f "$out"
  echo "$b_create $b_relist $b_search $b_proc $b_peak $b_rss"
}

ensure_prefix "$arch" null
start_wineserver "$arch" null
trap 'stop_wineserver "$arch" null' EXIT
dos="Z:${db//\//\\}"
wexe() { echo "$BUILD/$arch/tools/bench/$1.exe"; }

read -r s_list s_list_mb < <(best sqlite3 "$db" "select * from $table")
read -r s_search _ < <(best sqlite3 -cmd ".load $extension" "$db" ".read $search_sql")
read -r n_list n_list_mb < <(best "$native" "$db")
read -r n_name n_name_mb < <(best "$native" "$db" --by-name)
read -r n_search _ < <(best "$native" "$db" --search "$keyword")
read -r w_list w_list_mb < <(best env ODBCSYSINI="$wine_odbc" "$WINELOADER" "$(wexe vo-bench-listing)" "$dos")
read -r w_create w_relist w_search w_proc w_peak w_rss < <(window "$(wexe vo-bench-window)")
read -r s_found _ < <(best sqlite3 "$db" ".read $found_sql")
read -r _ _ w_found _ _ _ < <(window "$(wexe vo-bench-window)" "$found_keyword")
found_rows=$(sqlite3 "$db" ".read $found_sql" | wc -l)

printf '%s units, %s MB of text; seconds (best of %s), peak MB, ratio to sqlite3\n' "$units" "$text_mb" "$runs"
printf 'sqlite3 select *                  %6s s %5s MB\n' "$s_list" "$s_list_mb"
printf 'sqlite3 72-term search, no match  %6s s\n' "$s_search"
printf 'native listing into rows          %6s s %5s MB  x%s\n' "$n_list" "$n_list_mb" "$(ratio "$n_list" "$s_list")"
printf 'native read field by name x72     %6s s %5s MB  x%s\n' "$n_name" "$n_name_mb" "$(ratio "$n_name" "$s_list")"
printf 'native search, no match           %6s s           x%s\n' "$n_search" "$(ratio "$n_search" "$s_search")"
printf 'wine (%s) listing into rows    %6s s %5s MB  x%s (whole process)\n' "$arch" "$w_list" "$w_list_mb" "$(ratio "$w_list" "$s_list")"
printf 'wine (%s) login to count       %6s s %5s MB  x%s (in the program; peak: process %s MB)\n' \
  "$arch" "$w_create" "$w_peak" "$(ratio "$w_create" "$s_list")" "$w_rss"
printf 'wine (%s) relisting            %6s s           x%s\n' "$arch" "$w_relist" "$(ratio "$w_relist" "$s_list")"
printf 'wine (%s) window, whole process %5s s\n' "$arch" "$w_proc"
printf 'wine (%s) search, no match     %6s s           x%s\n' "$arch" "$w_search" "$(ratio "$w_search" "$s_search")"
printf 'sqlite3 search finding %s units %6s s\n' "$found_rows" "$s_found"
printf 'wine (%s) search finding them, click to last row shown %6s s  x%s\n' "$arch" "$w_found" "$(ratio "$w_found" "$s_found")"
printf 'peak memory / text: native listing x%s, wine window x%s (process x%s)\n' \
  "$(ratio "$n_list_mb" "$text_mb")" "$(ratio "$w_peak" "$text_mb")" "$(ratio "$w_rss" "$text_mb")"
