#!/usr/bin/env bash
# Configures and builds Quorvex into build/ (or $QUORVEX_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORVEX_BUILD_DIR:-$root/build}"
# QUORVEX_CMAKE_ARGS adds options of the caller's (CI: -DQUORVEX_WERROR=ON).
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${QUORVEX_BUILD_TYPE:-RelWithDebInfo}" "$@" ${QUORVEX_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
