#!/usr/bin/env bash
# Network benchmarks against curl, both clients on the same loopback servers:
# a 10 MB page through fetch page text (HTTP, Python's http.server), and a
# 100 MB download over FTP in active mode (the tests' FTP server on port 21,
# which must be free). Figures are the best of three runs; the program's
# side is timed inside its process, so Wine's start-up is not counted.
#   tools/bench/run-net-benchmarks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
install_packages curl python3-pyftpdlib
arch="$(wine_arch)"
dir="$BUILD/bench-net"
exe="$BUILD/$arch/tools/bench/vo-bench-net.exe"
mkdir -p "$dir/www" "$(dirname "$exe")/MDB"
[ -f "$dir/www/page.htm" ] || head -c $((10 * 1024 * 1024)) /dev/urandom | base64 -w 0 | head -c $((10 * 1024 * 1024)) > "$dir/www/page.htm"
[ -f "$dir/big.mdb" ] || head -c $((100 * 1024 * 1024)) /dev/urandom > "$dir/big.mdb"

http_port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$dir/www" "$http_port" >/dev/null 2>&1 &
http_pid=$!
stop() {
  kill "$http_pid" 2>/dev/null || true
  stop_ftp_server
  stop_wineserver "$arch" null
}
trap stop EXIT
start_ftp_server "$dir/ftp-root"
ln -f "$dir/big.mdb" "$dir/ftp-root/withroot/wwwroot/big.mdb"
ensure_prefix "$arch" null
start_wineserver "$arch" null
for i in $(seq 1 50); do curl -s -o /dev/null "http://127.0.0.1:$http_port/" && break; sleep 0.1; done

best_curl() {  # curl arguments...: best time_total of three runs
  local best=999999 t i
  for i in 1 2 3; do
    t="$(curl -s -o /dev/null -w '%{time_total}' "$@")"
    best=$(awk -v a="$best" -v b="$t" 'BEGIN{print (b<a)?b:a}')
  done
  echo "$best"
}

url="http://127.0.0.1:$http_port/page.htm"
c_http="$(best_curl "$url")"
read -r w_http w_http_bytes < <("$WINELOADER" "$exe" http "$url" 3 2>/dev/null) || true
floor_http=()
while read -r t _; do floor_http+=("$t"); done < <("$WINELOADER" "$exe" http-floor "$url" 3 2>/dev/null)
c_ftp="$(best_curl --ftp-port - -u vo:secret ftp://127.0.0.1/wwwroot/big.mdb)"
read -r w_ftp w_ftp_bytes < <("$WINELOADER" "$exe" ftp 127.0.0.1 vo secret big 3 2>/dev/null) || true
read -r floor_ftp _ < <("$WINELOADER" "$exe" ftp-floor 127.0.0.1 vo secret big 3 2>/dev/null) || true
rm -f "$(dirname "$exe")/MDB/big.mdb"

printf 'seconds, best of 3; ratio to curl\n'
printf 'curl 10 MB page                 %7s s\n' "$c_http"
printf 'fetch page text 10 MB           %7s s  %s bytes  x%s\n' "$w_http" "$w_http_bytes" "$(ratio "$w_http" "$c_http")"
printf '  where the time goes: WinINet alone, 512-byte reads %s s; peeking at the queue before each %s s; 64 KB reads %s s\n' \
  "${floor_http[0]:-?}" "${floor_http[1]:-?}" "${floor_http[2]:-?}"
printf 'curl ftp:// 100 MB (active)     %7s s\n' "$c_ftp"
printf 'FTP download 100 MB             %7s s  %s bytes  x%s\n' "$w_ftp" "$w_ftp_bytes" "$(ratio "$w_ftp" "$c_ftp")"
printf '  where the time goes: the same file read and written in 64 KB pieces %s s (x%s)\n' \
  "${floor_ftp:-?}" "$(ratio "${floor_ftp:-0}" "$c_ftp")"
