#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (ASan and UBSan on) into
# build-fuzz/ and runs each for SECONDS seconds (default 30) from its committed
# seeds. New inputs go to build-fuzz/corpus/<name>/, kept between runs, so the
# committed seeds stay small. A crash or a failed property stops with the
# input saved as build-fuzz/crash-<name>-*.
#   scripts/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
shift || true
build="${QUORVEX_FUZZ_BUILD_DIR:-$root/build-fuzz}"
command -v clang++ >/dev/null || { echo "fuzz: needs clang (Debian package clang)"; exit 1; }
cmake -S "$root" -B "$build" -DQUORVEX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzz_all -j"$(nproc)" >/dev/null
names=("$@")
[ ${#names[@]} -gt 0 ] || mapfile -t names <"$build/fuzz_targets.txt"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The system libraries' own lasting allocations (SDL's error text, say) are not ours.
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0"
for name in "${names[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  log="$build/fuzz-$name.log"
  if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=30 -rss_limit_mb=2048 \
      -dict="$root/fuzz/$name.dict" -artifact_prefix="$build/crash-$name-" \
      "$corpus" "$root/fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz $name: FAILED (log: $log)"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz $name: $runs executions in ${seconds}s, no failure"
done
