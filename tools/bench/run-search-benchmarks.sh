#!/usr/bin/env bash
# The keyword search as it keeps within the Access driver's limits (two
# statements of at most 40 clauses, read side by side and merged) against
# the one 72-term statement it sent before, on UNITS sample units, all in
# one run of this script:
#   tools/bench/run-search-benchmarks.sh [UNITS [RUNS]]     (default 100000 5)
# For a keyword found nowhere, and one found in exactly 1,111 of 100,000
# units: planted into a copy of the benchmarks' database, at the start of
# the remark of every unit whose number is a multiple of 90.
# sqlite3: the statements on the sqlite3 command line with the GBK LIKE
#          extension loaded, as the stand-in runs them; the one statement
#          compares the record number converted, as LIKE on a number is
#          refused now
# native:  vo-bench-listing --search, the program's reading through the stand-in
# VO_BENCH_BASE=DIR (a build/native of another commit, such as the one
# before the split, with its own stand-in): its native search beside.
# Every figure is the least processor time (user + system) of RUNS runs,
# the commands taking turns: on a machine others share, wall time says more
# about them than about the search.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
units="${1:-100000}"
runs="${2:-5}"
db="$(bench_database "$units")"
export_test_odbc
native="$BUILD/native/tools/bench/vo-bench-listing"
extension="$BUILD/native/host/lib/libgbklike.so"
dir="$BUILD/bench"
planted="$dir/search-$units.mdb"
mark="抽查"
if [ ! -f "$planted" ]; then
  cp "$db" "$planted.tmp"
  sqlite3 -cmd ".load $extension" "$planted.tmp" \
    "update $(gbk 单位信息) set $(gbk 备注) = '$(gbk "$mark")' || $(gbk 备注) where $(gbk 编号) % 90 = 0"
  mv "$planted.tmp" "$planted"
fi

cpu() {  # command...: its processor seconds, user + system
  local out t
  out="$(mktemp)"
  /usr/bin/time -o "$out" -f "%U %S" "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; echo NaN; rm -f "$out"; return; }
  t=$(awk '{printf "%.3f", $1 + $2}' "$out")
  rm -f "$out"
  echo "$t"
}

measure() {  # keyword: rows found, then sqlite3 single, sqlite3 split, native split[, base native]
  local keyword="$1" rows i s_single=999 s_split=999 n_split=999 n_base=999
  "$native" "$planted" --search "$keyword" --print-single-statement > "$dir/search-single.sql"
  "$native" "$planted" --search "$keyword" --print-statement > "$dir/search-split.sql"
  rows=$("$native" "$planted" --search "$keyword" | sed -E 's/^rows ([0-9]+).*/\1/')
  for ((i = 0; i < runs; i++)); do
    s_single=$(min "$s_single" "$(cpu sqlite3 -cmd ".load $extension" "$planted" ".read $dir/search-single.sql")")
    s_split=$(min "$s_split" "$(cpu sqlite3 -cmd ".load $extension" "$planted" ".read $dir/search-split.sql")")
    n_split=$(min "$n_split" "$(cpu "$native" "$planted" --search "$keyword")")
    if [ -n "${VO_BENCH_BASE:-}" ]; then
      n_base=$(min "$n_base" "$(cpu env ODBCSYSINI="$VO_BENCH_BASE/odbc" "$VO_BENCH_BASE/tools/bench/vo-bench-listing" "$planted" --search "$keyword")")
    fi
  done
  echo "$rows $s_single $s_split $n_split ${VO_BENCH_BASE:+$n_base}"
}

printf '%s units; processor seconds, least of %s runs\n' "$units" "$runs"
for keyword in "没有这个关键字" "$mark"; do
  read -r rows s_single s_split n_split n_base < <(measure "$(gbk "$keyword")")
  printf '\n"%s", found in %s units\n' "$keyword" "$rows"
  printf 'sqlite3, one statement of 72 terms   %6s s\n' "$s_single"
  printf 'sqlite3, two statements (40 + 31)    %6s s  x%s of one\n' "$s_split" "$(ratio "$s_split" "$s_single")"
  printf 'native split search                  %6s s  x%s of sqlite3 one statement\n' "$n_split" "$(ratio "$n_split" "$s_single")"
  if [ -n "$n_base" ]; then
    printf 'native search of %s   %6s s  split: x%s of it\n' "$VO_BENCH_BASE" "$n_base" "$(ratio "$n_split" "$n_base")"
  fi
done
