#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" play
"$root/scripts/build.sh" -DQUORVEX_TESTS=OFF -DQUORVEX_BENCH=OFF
exec "${QUORVEX_BUILD_DIR:-$root/build}/quorvex" "$@"
