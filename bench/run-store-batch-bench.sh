#!/usr/bin/env bash
# Submissions a second into each store, one add per submission against the
# submission writer, side by side in one run: on a SQLite file and on a
# PostgreSQL cluster of its own (fsync on), started and removed by
# server/tests/with_postgres.sh.
#   bench/run-store-batch-bench.sh [BUILD_DIR]      (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
[ -x "$build/bench/quorvex_bench" ] || { echo "run-store-batch-bench.sh: build the benchmarks first" >&2; exit 1; }
exec "$root/server/tests/with_postgres.sh" bash -c '
  export QUORVEX_BENCH_POSTGRES="postgresql:///postgres?host=$QUORVEX_TEST_POSTGRES_DIR&user=quorvex"
  exec "$0/bench/quorvex_bench" --benchmark_filter="OneAddPerSubmission|SubmissionWriter"' "$build"
