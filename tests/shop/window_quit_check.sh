#!/usr/bin/env bash
# In the real window: a returning player with 1000 coins buys and wears the
# cowboy hat in the item shop, and the game is told to stop (SIGTERM, as a
# desktop's session or a closed terminal does). The next launch owns and wears
# the hat. Needs a display (the test command gives it a virtual one) and xdotool.
#   window_quit_check.sh QUORVEX_BINARY
set -euo pipefail
bin="$1"
data="$(mktemp -d)"
trap 'kill "$game" 2>/dev/null || true; rm -rf "$data"' EXIT
printf '[save]\nnewgame=1\npname=ANNA\ncoins=1000\n' >"$data/QV.dat"

"$bin" --room shop_items_screen --data-dir "$data" >/dev/null 2>&1 &
game=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game" --name '^Quorvex$' | head -1)
sleep 1  # a few frames for the shop's rows
eval "$(xdotool getwindowgeometry --shell "$window")"
# The cowboy hat's row: its buy button, then, once bought, its select button (view 400, 590).
for _ in 1 2; do
  xdotool mousemove --window "$window" $((400 * WIDTH / 480)) $((590 * HEIGHT / 854)) click 1
  sleep 0.8  # the button acts 12 frames after the tap
done
kill -TERM "$game"
wait "$game" || true

fail() { echo "window quit check: $*"; exit 1; }
grep -qx 'coins=0' "$data/QV.dat" || fail "the purchase was not paid for: $(grep coins "$data/QV.dat")"
grep -qx 'ocowboyhay=1' "$data/QV.dat" || fail "the hat is not owned after the stop"
grep -qx 'scowboyhat=1' "$data/QV.dat" || fail "the hat is not worn after the stop"

trace="$data/trace.jsonl"
"$bin" --headless --room game_world1 --frames 1 --data-dir "$data" --trace "$trace" --trace-types o_char
grep -q '"item2_cowboy_hat_select":1' "$trace" || fail "the next launch does not wear the hat"
echo "window quit check: the hat bought in the window survives the stop"
