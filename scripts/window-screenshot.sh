#!/usr/bin/env bash
# Takes a screenshot of the real game window under a virtual display.
#   scripts/window-screenshot.sh OUT.png SECONDS [quorvex flags...]
# Needs xvfb, xdotool and imagemagick (apt-get install xvfb xdotool imagemagick).
set -euo pipefail
out="$1"; wait_s="$2"; shift 2
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${QUORVEX_BUILD_DIR:-$root/build}/quorvex"
. "$root/scripts/lib/xvfb.sh"
start_xvfb
"$bin" "$@" 2>/dev/null &
game=$!
sleep "$wait_s"
window=$(xdotool search --name '^Quorvex$' | head -1)
import -window "$window" "$out"
kill -TERM "$game"
wait "$game" || true
