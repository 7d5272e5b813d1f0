#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DQUORVEX_TESTS=ON -DQUORVEX_BENCH=ON
build="${QUORVEX_BUILD_DIR:-$root/build}"
# The window tests need a display; a virtual one serves where there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
fi
exec ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
