#!/usr/bin/env bash
# Measures verifiers side by side on one PostgreSQL (a cluster of its own,
# started and removed by server/tests/with_postgres.sh): one quorvex-verifier
# process and then four drain a queue of replays sent through a real
# quorvex-server, while a client sends submissions; prints the runs verified
# a second with one and with four, their ratio and the submissions' p99.
#   server/bench/run-verifier-bench.sh [BUILD_DIR]      (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
[ -x "$build/bench/quorvex_bench" ] || { echo "run-verifier-bench.sh: build the benchmarks first" >&2; exit 1; }
exec "$root/server/tests/with_postgres.sh" bash -c '
  export QUORVEX_BENCH_POSTGRES="postgresql:///postgres?host=$QUORVEX_TEST_POSTGRES_DIR&user=quorvex"
  exec "$0/bench/quorvex_bench" --benchmark_filter=VerifiersOnOnePostgres' "$build"
