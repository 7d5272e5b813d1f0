#!/usr/bin/env bash
# In the real window: a returning player with 1000 coins buys and wears the
# cowboy hat in the item shop, then the game ends in one of three ways: the
# exit dialog's QUIT (Backspace, then its button), the window closed as a
# window manager's close button does, or SIGTERM (a desktop session ending, a
# closed terminal). Each leaves the save file byte for byte as it was. A
# control run leaves the shop by its back button instead, which saves the
# hat: so the taps did buy it. Needs a display (the test command gives it a
# virtual one) and xdotool.
#   window_quit_check.sh QUORVEX_BINARY CLOSE_WINDOW_TOOL
set -euo pipefail
bin="$1"
close_window="$2"
work="$(mktemp -d)"
game=""
trap 'if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
profile=$'[save]\nnewgame=1\npname=ANNA\ncoins=1000\n'

fail() { echo "window quit check: $*"; exit 1; }

# Taps at view pixels (x, y) in the window, which shows the 480 x 854 view whole.
tap() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove --window "$window" $(($1 * WIDTH / 480)) $(($2 * HEIGHT / 854)) click 1
  sleep 0.8  # a button acts 12 frames after the tap
}

# Starts the game in the item shop on a fresh copy of the profile, buys and wears the hat.
start_and_buy() {
  data="$work/$1"
  mkdir -p "$data"
  printf '%s' "$profile" >"$data/QV.dat"
  "$bin" --room shop_items_screen --data-dir "$data" >"$work/$1.log" 2>&1 &
  game=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game" --name '^Quorvex$' | head -1)
  sleep 1  # a few frames for the shop's rows
  tap 400 590  # BUY
  tap 400 590  # WEAR
}

# Waits up to 10 s for the game to end by itself.
await_end() {
  for _ in $(seq 100); do
    kill -0 "$game" 2>/dev/null || { wait "$game" || true; game=""; return 0; }
    sleep 0.1
  done
  fail "$1: the game did not end"
}

unchanged() {
  # Beside it only the bundled score server's database.
  saves="$(ls -A "$data" | grep '^QV' | tr '\n' ' ')"
  [ "$saves" = "QV.dat " ] || fail "$1: the data directory holds $saves"
  [ "$(cat "$data/QV.dat"; printf x)" = "${profile}x" ] || fail "$1: the save file changed: $(cat "$data/QV.dat")"
}

start_and_buy back-button
tap 60 775  # the shop's back button: saves and goes to the title screen
kill -TERM "$game"
await_end "the control run"
grep -qx 'coins=0' "$data/QV.dat" || fail "the control run did not pay for the hat"
grep -qx 'ocowboyhay=1' "$data/QV.dat" || fail "the control run does not own the hat"
grep -qx 'scowboyhat=1' "$data/QV.dat" || fail "the control run does not wear the hat"

start_and_buy exit-dialog
xdotool key --window "$window" BackSpace
sleep 0.5
tap 104 556  # the exit dialog's QUIT
await_end "the exit dialog"
unchanged "the exit dialog"

start_and_buy closed-window
"$close_window" "$window"
await_end "the closed window"
unchanged "the closed window"

start_and_buy sigterm
kill -TERM "$game"
await_end "SIGTERM"
unchanged "SIGTERM"

echo "window quit check: the exit dialog, a closed window and SIGTERM each leave the save file as it was"
