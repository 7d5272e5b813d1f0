#!/usr/bin/env bash
# Measures the game in its real window under a virtual display: CPU seconds
# per second of play over SECONDS, and how soon the first frame shows.
#   scripts/measure-window.sh [SECONDS]
set -euo pipefail
seconds="${1:-20}"
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${QUORVEX_BUILD_DIR:-$root/build}/quorvex"
. "$root/scripts/lib/xvfb.sh"
start_xvfb
data=$(mktemp -d)
/usr/bin/time -f "cpu %U user + %S sys over %e s" \
  timeout -s TERM "$seconds" "$bin" --log-first-frame --data-dir "$data" 2>&1 | grep -E "first frame|cpu" || true
rm -rf "$data"
