#!/usr/bin/env bash
# Runs the installer's tests in a Wine prefix made afresh for them, as on a
# new user's machine with the Access driver (here the stand-in) installed:
#   run-install-test.sh <wine_install_tests.exe> [gtest arguments...]
# The prefix costs some seconds; it is the suite's only fresh one.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
exe="$1"
shift
arch=win32 mode=null-install
wine_env "$arch" "$mode"
"$WINESERVER" -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
start=$(date +%s%N)
ensure_prefix "$arch" "$mode"
register_standin_setup "$arch" "$mode"
log "fresh prefix made in $(( ($(date +%s%N) - start) / 1000000 )) ms"
trap '"$WINESERVER" -k 2>/dev/null || true' EXIT
"$WINESERVER" -p 600
"$WINELOADER" "$exe" "$@"
