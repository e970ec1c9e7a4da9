#!/usr/bin/env bash
# Statistics benchmarks: the summary of UNITS sample units natively, and the
# statistics window opened on them under Wine (the summary in it, its
# charts laid out and painted).
#   tools/bench/run-stats-benchmarks.sh [UNITS]     (default 100000)
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
units="${1:-100000}"
arch="$(wine_arch)"

"$BUILD/native/tools/bench/vo-bench-stats" "$units"

ensure_prefix "$arch" null
start_wineserver "$arch" null
trap 'stop_wineserver "$arch" null' EXIT
"$WINELOADER" "$BUILD/$arch/tools/bench/vo-bench-stats-window.exe" "$units" 2>/dev/null
