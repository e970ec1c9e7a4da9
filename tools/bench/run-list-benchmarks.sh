#!/usr/bin/env bash
# Sorting and export benchmarks under Wine: a header click's sort of every
# unit by a text and by a number column, and the export of every unit
# against the sqlite3 command line writing the same table as CSV to a file.
#   tools/bench/run-list-benchmarks.sh [UNITS]     (default 100000)
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
units="${1:-100000}"
arch="$(wine_arch)"
dir="$BUILD/bench"
db="$(bench_database "$units")"
table="$(printf '单位信息' | iconv -f UTF-8 -t GBK)"

export ODBCSYSINI; ODBCSYSINI="$(wine_odbc_dir "$arch")"
ensure_prefix "$arch" null
start_wineserver "$arch" null
trap 'stop_wineserver "$arch" null' EXIT

best_sqlite=999999
for _ in 1 2 3; do
  start=$(date +%s.%N)
  sqlite3 -csv "$db" "select * from $table" > "$dir/sqlite-export.csv"
  t=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN{print b-a}')
  best_sqlite=$(awk -v a="$best_sqlite" -v b="$t" 'BEGIN{print (b<a)?b:a}')
done

out="$("$WINELOADER" "$BUILD/$arch/tools/bench/vo-bench-list-tools.exe" "Z:${db//\//\\}" "Z:${dir//\//\\}\\list-export.csv" 2>/dev/null)"
echo "$out"
exported=$(sed -n 's/^export .*: \([0-9.]*\) s.*/\1/p' <<<"$out")
printf 'sqlite3 -csv to a file: %.3f s (%s bytes); export: %s s (%s bytes); ratio x%s\n' \
  "$best_sqlite" "$(stat -c %s "$dir/sqlite-export.csv")" "$exported" "$(stat -c %s "$dir/list-export.csv")" \
  "$(awk -v a="$exported" -v b="$best_sqlite" 'BEGIN{printf "%.2f", a/b}')"
