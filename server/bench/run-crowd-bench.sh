#!/usr/bin/env bash
# Measures the score server against a crowd, side by side in one run, with
# wrk on loopback:
#  - the leaderboard's three reads at 32, 256 and 1,024 keep-alive
#    connections, from the server (SQLite) and from nginx serving the same
#    three bodies as static files, one after the other at each count;
#  - submissions at 32 connections on SQLite;
#  - the server's reads and peak memory with 10,000 connections at once;
#  - submissions, then reads, from 1, 2, 4 and 8 server processes on one
#    PostgreSQL (a cluster of its own, from server/tests/with_postgres.sh),
#    one wrk of 32 connections per process.
# It is a benchmark, run apart from the tests; it prints one line per run.
#
#   server/bench/run-crowd-bench.sh [BUILD_DIR]      (default: build)
#   QUORVEX_BENCH_SECONDS=10 to change each run's length
set -euo pipefail
SCRIPT_NAME=run-crowd-bench.sh
. "$(dirname "$0")/bench_setup.sh" "$@"

# One wrk run against one port; prints "requests/s p99 timeouts errors".
wrk_run() {
  local script="$1" port="$2" connections="$3" client="${4:-}" out
  out="$(QUORVEX_BENCH_CLIENT="$client" wrk -t"$wrk_threads" -c"$connections" -d"${seconds}s" --timeout 2s --latency \
         -s "$here/$script" "http://127.0.0.1:$port")"
  echo "$out" >&2
  awk '/^Requests\/sec/ {rate = $2} $1 == "99%" {p99 = $2}
       /Socket errors/ {gsub(",", ""); timeouts = $NF; errors = $4 + $6 + $8}
       /Non-2xx/ {errors += $NF}
       END {printf "%s %s %d %d\n", rate, p99, timeouts, errors}' <<<"$out"
}

row() { printf '%-44s %12s/s  p99 %-9s timeouts %-6s errors %s\n' "$@"; }

# Several processes on one PostgreSQL: the inner part, run by with_postgres.sh.
if [ "${QUORVEX_BENCH_INNER:-}" = postgres ]; then
  database="postgresql:///postgres?host=$QUORVEX_TEST_POSTGRES_DIR&user=quorvex"
  for processes in 1 2 4 8; do
    pids=() ports=()
    for i in $(seq "$processes"); do
      start_server "$QUORVEX_TEST_POSTGRES_DIR/server-$i.log" --quiet --database "$database" --pool 16
      pids+=("$pid") ports+=("$port")
    done
    # Writes, then reads, from every process at once: one wrk a process.
    for load in submissions reads; do
      outs=() clients=()
      for i in $(seq "$processes"); do
        outs+=("$QUORVEX_TEST_POSTGRES_DIR/wrk-$i.out")
        QUORVEX_BENCH_WRK_THREADS=1 wrk_run "$load.lua" "${ports[$((i - 1))]}" 32 "$i" >"${outs[-1]}" 2>/dev/null &
        clients+=("$!")
      done
      wait "${clients[@]}"
      total="$(awk '{rate += $1; if ($2 > p99 || p99 == "") p99 = $2; t += $3; e += $4}
                    END {printf "%.0f %s %d %d\n", rate, p99, t, e}' "${outs[@]}")"
      read -r rate p99 timeouts errors <<<"$total"
      row "PostgreSQL $load, $processes process(es) x 32 conn" "$rate" "$p99(max)" "$timeouts" "$errors"
    done
    kill "${pids[@]}"; wait "${pids[@]}" 2>/dev/null || true
  done
  exit 0
fi

. "$here/nginx_site.sh"

work="$(mktemp -d /tmp/quorvex-crowd-bench.XXXXXX)"
chmod 755 "$work"  # nginx's workers run as another user when started by root
nginx_pid=""
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null || true
  [ -n "${QUORVEX_BENCH_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
echo "wrk: $wrk_threads threads, ${seconds}s a run, 2 s timeout; $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)" >&2

start_server "$work/server.log" --quiet --database "$work/scores.sqlite"
server_pid="$pid" server_port="$port"
# A board of many players, then its three bodies as nginx's files.
wrk -t2 -c8 -d2s -s "$here/submissions.lua" "http://127.0.0.1:$server_port" >/dev/null
mkdir -p "$work/site/Quorvex"
for column in Names Character Scores; do
  curl -sf --path-as-is "http://127.0.0.1:$server_port/Quorvex//Quorvex_$column.php" >"$work/site/Quorvex/Quorvex_$column.php"
done
nginx_port=$(( 20000 + RANDOM % 20000 ))
start_nginx "$work" "$nginx_port"
for _ in $(seq 100); do curl -sf --path-as-is "http://127.0.0.1:$nginx_port/Quorvex//Quorvex_Names.php" >/dev/null && break; sleep 0.1; done
cmp <(curl -s --path-as-is "http://127.0.0.1:$nginx_port/Quorvex//Quorvex_Scores.php") \
    <(curl -s --path-as-is "http://127.0.0.1:$server_port/Quorvex//Quorvex_Scores.php") ||
  { echo "run-crowd-bench.sh: nginx does not serve the server's bodies" >&2; exit 1; }

rows=()
read -r rate p99 timeouts errors <<<"$(wrk_run submissions.lua "$server_port" 32)"
rows+=("$(row "SQLite submissions, 32 conn" "$rate" "$p99" "$timeouts" "$errors")")
for connections in 32 256 1024; do
  read -r rate p99 timeouts errors <<<"$(wrk_run reads.lua "$server_port" "$connections")"
  rows+=("$(row "reads, quorvex-server, $connections conn" "$rate" "$p99" "$timeouts" "$errors")")
  read -r rate p99 timeouts errors <<<"$(wrk_run reads.lua "$nginx_port" "$connections")"
  rows+=("$(row "reads, nginx static files, $connections conn" "$rate" "$p99" "$timeouts" "$errors")")
done
rows+=("quorvex-server peak memory to 1,024 conn $(awk '/^VmHWM/ {print $2, $3}' "/proc/$server_pid/status")")
# Ten thousand connections at once, all kept alive and reading.
read -r rate p99 timeouts errors <<<"$(wrk_run reads.lua "$server_port" 10000)"
rows+=("$(row "reads, quorvex-server, 10000 conn" "$rate" "$p99" "$timeouts" "$errors")")
rows+=("quorvex-server peak memory with 10,000 conn $(awk '/^VmHWM/ {print $2, $3}' "/proc/$server_pid/status")")
kill "$server_pid" "$nginx_pid"; wait "$server_pid" "$nginx_pid" 2>/dev/null || true
server_pid="" nginx_pid=""
postgres_rows="$(QUORVEX_BENCH_INNER=postgres "$root/server/tests/with_postgres.sh" "$0" "$build")"
echo
printf '%s\n' "${rows[@]}"
echo "$postgres_rows"
