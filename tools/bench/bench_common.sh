# What the benchmark scripts share: sourced after scripts/common.sh, with
# RUNS in $runs.

min() { awk -v a="$1" -v b="$2" 'BEGIN{print (b<a)?b:a}'; }
max() { awk -v a="$1" -v b="$2" 'BEGIN{print (b>a)?b:a}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.2f", a/b}'; }
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }  # a name as the database spells it

best() {  # command...: best wall time of the runs (s), and the largest peak memory (MB)
  local t m bt=999999 bm=0 i out
  out="$(mktemp)"
  for ((i = 0; i < runs; i++)); do
    if ! /usr/bin/time -o "$out" -f "%e %M" "$@" >/dev/null 2>&1; then
      echo "failed: $*" >&2
      rm -f "$out"
      echo "NaN 0"
      return
    fi
    read -r t m < "$out"
    bt=$(min "$bt" "$t")
    bm=$(max "$bm" "$m")
  done
  rm -f "$out"
  echo "$bt $((bm / 1024))"
}

text_megabytes() {  # database table: the bytes of every value of the table, in MB (one decimal)
  local lengths
  lengths=$(sqlite3 "$1" "select group_concat('coalesce(length(CAST(\"' || name || '\" AS BLOB)), 0)', '+') from pragma_table_info('$2')")
  sqlite3 "$1" "select sum($lengths) / 1048576.0 from \"$2\"" | awk '{printf "%.1f", $1}'
}
