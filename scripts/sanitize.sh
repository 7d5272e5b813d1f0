#!/usr/bin/env bash
# The sanitizer build: AddressSanitizer, UndefinedBehaviorSanitizer and the
# float-to-integer cast check, built into build-asan/ and run through the
# whole test suite. The system libraries' known leaks are suppressed (see
# scripts/sanitizers/lsan.supp); the game's own never are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORVEX_ASAN_BUILD_DIR:-$root/build-asan}"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DQUORVEX_SANITIZE=ON -DQUORVEX_BENCH=OFF
cmake --build "$build" -j"$(nproc)"
# The browser build is WebAssembly from emscripten, not built with the
# sanitizers, and the packages are built from the plain build: their tests
# run there.
tests=(ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -E '^(web_|packages_)')
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "${tests[@]}"
fi
exec "${tests[@]}"
