#!/usr/bin/env bash
# Measures the game in its real window under a virtual display (480 x 854 at
# a whole scale on a 1280 x 1024 screen), RUNS times, and prints for each run:
#   first present  ms from launch to the first frame shown (the one window)
#   peak memory    the process's peak resident set, MiB
#   cpu            CPU seconds per second of play
#   opengl         whether any OpenGL library was mapped into the game
# over SECONDS of play steered by the keyboard (xdotool): left and right in
# turn, and R every few seconds to restart the run. Then the scripted window
# run of the benchmark (bench/window_run.cpp): the automatic player
# climbing, a new run whenever one ends.
#   scripts/measure-window.sh [SECONDS] [RUNS]
set -euo pipefail
seconds="${1:-20}"
runs="${2:-3}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORVEX_BUILD_DIR:-$root/build}"
. "$root/scripts/lib/xvfb.sh"
. "$root/scripts/lib/steer.sh"
start_xvfb

for run in $(seq "$runs"); do
  data=$(mktemp -d)
  log=$(mktemp)
  # A fresh config and pictures place, so the player's own settings play no part.
  XDG_CONFIG_HOME="$data/config" /usr/bin/time -f "%M %U %S %e" -o "$log.time" \
    "$build/quorvex" --log-first-frame --data-dir "$data" --room game_world1 2>"$log" &
  timer=$!
  game=$(wait_for_child "$timer")
  steer_window "$seconds"
  opengl=$(grep -cE 'lib(GL|GLX|EGL|OpenGL)[._]|_dri\.so' "/proc/$game/maps" || true)
  kill -TERM "$game"
  wait "$timer" || true
  read -r peak_kb user sys elapsed <"$log.time"
  first=$(grep -oE 'first frame shown [0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
  awk -v r="$run" -v f="$first" -v m="$peak_kb" -v u="$user" -v s="$sys" -v e="$elapsed" -v g="$opengl" \
    'BEGIN { printf "run %d: first present %s ms, peak memory %.1f MiB, cpu %.3f s/s, opengl libraries %d\n",
             r, f, m / 1024, (u + s) / e, g }'
  rm -rf "$data" "$log" "$log.time"
done

if [ -x "$build/bench/quorvex_window_bench" ]; then
  for run in $(seq "$runs"); do
    XDG_CONFIG_HOME=$(mktemp -d) "$build/bench/quorvex_window_bench" "$seconds" 2>/dev/null
  done
fi
