#!/usr/bin/env bash
# The merge benchmark natively and under Wine: an exchanged file of 10,000
# units (5,000 of the office's changed, 5,000 new) written, read, compared
# with a copy of the benchmarks' sample database of UNITS units, and merged
# into it (the copy of the database, then 10,000 changes in one transaction);
# then the same file read, compared and merged through the merge window
# under Wine, with how long the window's messages waited meanwhile.
#   tools/bench/run-merge-benchmarks.sh [UNITS]     (default 100000)
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
units="${1:-100000}"
arch="$(wine_arch)"
db="$(bench_database "$units")"
work="$BUILD/bench/merge"
mkdir -p "$work"

echo "native:"
( export_test_odbc; "$BUILD/native/tools/bench/vo-bench-merge" "$db" "$work" )

ensure_prefix "$arch" null
register_standin_setup "$arch" null
start_wineserver "$arch" null
trap 'stop_wineserver "$arch" null; rm -rf "$work"' EXIT
echo "wine ($arch):"
ODBCSYSINI="$(wine_odbc_dir "$arch")" "$WINELOADER" "$BUILD/$arch/tools/bench/vo-bench-merge.exe" \
  "Z:${db//\//\\}" "Z:${work//\//\\}" 2>/dev/null
echo "the merge window, wine ($arch):"
ODBCSYSINI="$(wine_odbc_dir "$arch")" "$WINELOADER" "$BUILD/$arch/tools/bench/vo-bench-merge-window.exe" \
  "Z:${db//\//\\}" "Z:${work//\//\\}\\part.mdb" "Z:${work//\//\\}" 2>/dev/null
