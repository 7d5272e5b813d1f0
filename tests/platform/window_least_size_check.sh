#!/usr/bin/env bash
# In the real window: once the first frame is shown the window tells the
# window manager its least size, a quarter of the view each way (120 x 213),
# so it cannot be shrunk past where the view is still legible; the size is
# set after the first present, off the start-up's path. Needs a display (the
# test command gives it a virtual one), xdotool and xprop.
#   window_least_size_check.sh QUORVEX_BINARY
set -euo pipefail
. "$(dirname "$0")/../support/game_window.sh"
bin="$1"
work="$(mktemp -d)"
game=""
trap 'if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
fail() { echo "window least size check: $*"; exit 1; }

XDG_CONFIG_HOME="$work/config" "$bin" --log-first-frame --data-dir "$work/data" --room main_screen 2>"$work/log" &
game=$!
window=$(game_window "$game")
[ -n "$window" ] || fail "no window"
first_frame_shown "$work/log" || fail "no first frame: $(cat "$work/log")"
hints=""
for _ in $(seq 50); do
  hints=$(xprop -id "$window" WM_NORMAL_HINTS 2>&1 || true)
  grep -q 'minimum size' <<<"$hints" && break
  sleep 0.1
done
grep -q 'program specified minimum size: 120 by 213' <<<"$hints" || fail "the window's hints are: $hints"
echo "window least size check: the window asks for at least 120 x 213"
