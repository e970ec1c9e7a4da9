#!/usr/bin/env bash
# The checks' benchmarks: every sample unit checked natively
# (vo-bench-checks), and what the checks cost the main window under Wine
# on UNITS sample units (vo-bench-checks-window): the full listing with the
# rows' pictures against it without the checks, the count of units with
# findings in idle time, the units with findings alone, and the statistics
# opened from the main window.
#   tools/bench/run-checks-benchmarks.sh [UNITS [RUNS]]     (default 100000, 5)
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
units="${1:-100000}"
runs="${2:-5}"
arch="$(wine_arch)"

"$BUILD/native/tools/bench/vo-bench-checks" "$units"

db="$(bench_database "$units")"
ensure_prefix "$arch" null
start_wineserver "$arch" null
trap 'stop_wineserver "$arch" null' EXIT
ODBCSYSINI="$(wine_odbc_dir "$arch")" "$WINELOADER" "$BUILD/$arch/tools/bench/vo-bench-checks-window.exe" \
  "Z:${db//\//\\}" "$runs" 2>/dev/null
