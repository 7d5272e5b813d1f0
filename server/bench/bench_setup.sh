# What the server's benchmark scripts share, sourced by each: the build and
# the server's binary, wrk's settings, an access code for this run only, and
# start_server.
#   SCRIPT_NAME=... . "$here/bench_setup.sh" "$@"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
server="$build/server/quorvex-server"
seconds="${QUORVEX_BENCH_SECONDS:-10}"
wrk_threads="${QUORVEX_BENCH_WRK_THREADS:-4}"
command -v wrk >/dev/null || { echo "$SCRIPT_NAME: wrk is missing (Debian's wrk package)" >&2; exit 1; }
[ -x "$server" ] || { echo "$SCRIPT_NAME: build the server first ($server)" >&2; exit 1; }

QUORVEX_ACCESS_CODE="${QUORVEX_ACCESS_CODE:-bench$(printf '%06d' $(( (RANDOM << 15 | RANDOM) % 1000000 )))}"
export QUORVEX_ACCESS_CODE

# Starts a server with the given flags after the log's path; sets $pid and
# $port. No rate limit and no cap per address: every wrk connection comes
# from 127.0.0.1.
start_server() {
  local log="$1"; shift
  "$server" --port 0 --rate-limit 0 --max-connections-per-address 0 "$@" 2>"$log" &
  pid=$!
  port=""
  for _ in $(seq 100); do
    port="$(sed -n 's/.* port \([0-9]*\),.*/\1/p' "$log" | head -1)"
    [ -n "$port" ] && break
    sleep 0.1
  done
  [ -n "$port" ] || { cat "$log" >&2; kill "$pid"; exit 1; }
}
