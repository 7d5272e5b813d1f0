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
. "$(dirname "$0")/../support/game_window.sh"
bin="$1"
close_window="$2"
work="$(mktemp -d)"
game=""
trap 'if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
profile=$'[save]\nnewgame=1\npname=ANNA\ncoins=1000\n'

# Whether the game still runs: an ended game stays a zombie until it is waited for.
game_running() {
  local state
  state=$(ps -o stat= -p "$game" 2>/dev/null) || return 1
  [[ $state != Z* ]]
}

# Says what failed, with the game's own words and how it ended if it is gone.
fail() {
  echo "window quit check: $*"
  if [ -n "$game" ] && ! game_running; then
    status=0
    wait "$game" || status=$?
    echo "the game had ended, with status $status"
    game=""
  fi
  if [ -n "${log:-}" ] && [ -f "$log" ]; then
    echo "what the game printed:"
    grep -v '^ALSA lib' "$log" || true
  fi
  exit 1
}

# The game's window, found again for each use: its id is only trusted while
# the game runs.
find_window() {
  game_running || fail "$1: the game ended before it"
  window=$(game_window "$game")
  [ -n "$window" ] || fail "$1: the game shows no window"
}

# Taps at view pixels (x, y) in the window, which shows the 480 x 854 view whole.
tap() {
  find_window "the tap at $1,$2"
  geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) || fail "the tap at $1,$2: the window went away"
  eval "$geometry"
  xdotool mousemove --window "$window" $(($1 * WIDTH / 480)) $(($2 * HEIGHT / 854)) click 1 2>/dev/null ||
    fail "the tap at $1,$2: the window went away"
  sleep 0.8  # a button acts 12 frames after the tap
}

# Starts the game in the item shop on a fresh copy of the profile, buys and wears the hat.
start_and_buy() {
  data="$work/$1"
  mkdir -p "$data"
  printf '%s' "$profile" >"$data/QV.dat"
  log="$work/$1.log"
  "$bin" --log-first-frame --room shop_items_screen --data-dir "$data" >"$log" 2>&1 &
  game=$!
  first_frame_shown "$log" || fail "$1: no first frame"
  sleep 0.5  # a few frames for the shop's rows
  tap 400 590  # BUY
  tap 400 590  # WEAR
}

# Tells the game to stop as a desktop session ending does.
terminate() {
  game_running && kill -TERM "$game" 2>/dev/null || fail "$1: the game ended before it was told to stop"
}

# Waits up to 10 s for the game to end by itself.
await_end() {
  for _ in $(seq 100); do
    game_running || { wait "$game" || true; game=""; return 0; }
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
terminate "the control run"
await_end "the control run"
grep -qx 'coins=0' "$data/QV.dat" || fail "the control run did not pay for the hat"
grep -qx 'ocowboyhay=1' "$data/QV.dat" || fail "the control run does not own the hat"
grep -qx 'scowboyhat=1' "$data/QV.dat" || fail "the control run does not wear the hat"

start_and_buy exit-dialog
find_window "the exit dialog's key"
xdotool key --window "$window" BackSpace 2>/dev/null || fail "the exit dialog's key: the window went away"
sleep 0.5
tap 104 556  # the exit dialog's QUIT
await_end "the exit dialog"
unchanged "the exit dialog"

start_and_buy closed-window
find_window "the close"
"$close_window" "$window"
await_end "the closed window"
unchanged "the closed window"

start_and_buy sigterm
terminate "SIGTERM"
await_end "SIGTERM"
unchanged "SIGTERM"

echo "window quit check: the exit dialog, a closed window and SIGTERM each leave the save file as it was"
