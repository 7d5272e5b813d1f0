#!/usr/bin/env bash
# Measures the score server on loopback with wrk: the leaderboard's three
# reads and the submissions, on SQLite and on PostgreSQL (a cluster of its
# own, started and removed by server/tests/with_postgres.sh), with the
# server's memory at rest and after each load.
#
#   server/bench/run-bench.sh [BUILD_DIR]      (default: build)
#   QUORVEX_BENCH_SECONDS=10 QUORVEX_BENCH_CONNECTIONS=32 ... to change the load
set -euo pipefail
connections="${QUORVEX_BENCH_CONNECTIONS:-32}"
SCRIPT_NAME=run-bench.sh
. "$(dirname "$0")/bench_setup.sh" "$@"

rss_kib() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
peak_kib() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }

# One wrk run; prints "requests/s p99" from its report.
measure() {
  local script="$1" port="$2" out
  out="$(wrk -t"$wrk_threads" -c"$connections" -d"${seconds}s" --latency -s "$here/$script" "http://127.0.0.1:$port")"
  echo "$out" >&2
  if grep -q "Non-2xx\|Socket errors" <<<"$out"; then echo "run-bench.sh: replies other than 200 in $script" >&2; exit 1; fi
  local rate p99
  rate="$(awk '/^Requests\/sec/ {print $2}' <<<"$out")"
  p99="$(awk '$1 == "99%" {print $2}' <<<"$out")"
  echo "$rate $p99"
}

# Runs both loads against one database; prints the table's rows.
bench_database() {
  local label="$1" database="$2" log="$3"
  start_server "$log" --database "$database" --pool 32
  local rest; rest="$(rss_kib "$pid")"
  # A board of many players before reading it.
  wrk -t2 -c8 -d2s -s "$here/submissions.lua" "http://127.0.0.1:$port" >/dev/null
  read -r sub_rate sub_p99 <<<"$(measure submissions.lua "$port")"
  local after_sub; after_sub="$(rss_kib "$pid")"
  read -r read_rate read_p99 <<<"$(measure reads.lua "$port")"
  local after_read peak
  after_read="$(rss_kib "$pid")"
  peak="$(peak_kib "$pid")"
  kill "$pid"; wait "$pid" || true
  printf '%-10s | reads %9s/s p99 %-8s | submissions %8s/s p99 %-8s | RSS at rest %s KiB, after submissions %s KiB, after reads %s KiB, peak %s KiB\n' \
    "$label" "$read_rate" "$read_p99" "$sub_rate" "$sub_p99" "$rest" "$after_sub" "$after_read" "$peak"
}

if [ "${QUORVEX_BENCH_INNER:-}" = postgres ]; then
  bench_database PostgreSQL "postgresql:///postgres?host=$QUORVEX_TEST_POSTGRES_DIR&user=quorvex" "$QUORVEX_TEST_POSTGRES_DIR/server-bench.log"
  exit 0
fi

work="$(mktemp -d /tmp/quorvex-bench.XXXXXX)"
trap 'rm -rf "$work"' EXIT
echo "wrk: $wrk_threads threads, $connections connections, ${seconds}s a run; $(nproc) cores" >&2
sqlite_row="$(bench_database SQLite "$work/scores.sqlite" "$work/server.log")"
postgres_row="$(QUORVEX_BENCH_INNER=postgres "$root/server/tests/with_postgres.sh" "$0" "$build")"
echo
echo "$sqlite_row"
echo "$postgres_row"
