#!/usr/bin/env bash
# Measures the game in its real window under a virtual display (480 x 854 at
# a whole scale on a 1280 x 1024 screen), screen by screen, side by side with
# the floor: quorvex_window_floor, the same window cleared and presented at
# the game's rate with nothing drawn (bench/window_floor.cpp). Each of RUNS
# rounds measures the floor and then every screen, one after the other, so a
# busy machine weighs on all of them alike. For each it prints:
#   first present  ms from the program's start to the first frame shown
#   peak memory    the process's peak resident set, MiB
#   cpu            CPU seconds per second over SECONDS in the window, counted
#                  from the first frame shown (the start-up is not the screen's)
#   opengl         how many OpenGL libraries were mapped into it
# and at the end each figure's range over the rounds with its ratio to the
# floor of the same round. The screens are opened straight with --room and a
# fresh data folder; a run (game_world1) is steered from the keyboard through
# xdotool (left and right in turn, R every few seconds to restart), the other
# screens are left as they open. A run steered so may end within seconds and
# then measures its game over; so each round ends with the scripted window run
# of the benchmark (bench/window_run.cpp): the automatic player climbing, a new
# run whenever one ends, its CPU counted without the player's own thinking.
#   scripts/measure-window.sh [SECONDS] [RUNS]
set -euo pipefail
seconds="${1:-20}"
runs="${2:-3}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORVEX_BUILD_DIR:-$root/build}"
. "$root/scripts/lib/xvfb.sh"
. "$root/scripts/lib/steer.sh"
start_xvfb

screens=(floor start_screen main_screen shop_characters_screen shop_items_screen more_items_screen
         highscore_screen gameover_score_screen game_world1)
results=$(mktemp)
trap 'kill $xvfb_pid 2>/dev/null; rm -f "$results"' EXIT

# The user and system CPU ticks a process has used so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure ROUND SCREEN: one program in the window for $seconds, one line into $results.
measure() {
  local round="$1" screen="$2" data log timer game opengl first
  data=$(mktemp -d)
  log=$(mktemp)
  if [ "$screen" = floor ]; then
    set -- "$build/bench/quorvex_window_floor" 100000
  else
    # A fresh config and data folder, so the player's own settings and saves play no part.
    set -- "$build/quorvex" --log-first-frame --data-dir "$data" --room "$screen"
  fi
  XDG_CONFIG_HOME="$data/config" /usr/bin/time -f "%M %U %S %e" -o "$log.time" "$@" 2>"$log" >/dev/null &
  timer=$!
  game=$(wait_for_child "$timer")
  for _ in $(seq 500); do grep -q 'first frame shown' "$log" && break; sleep 0.01; done
  local ticks_from ticks_to from to
  ticks_from=$(cpu_ticks "$game"); from=$(date +%s.%N)
  if [ "$screen" = game_world1 ]; then steer_window "$seconds"; else sleep "$seconds"; fi
  ticks_to=$(cpu_ticks "$game"); to=$(date +%s.%N)
  opengl=$(grep -cE 'lib(GL|GLX|EGL|OpenGL)[._]|_dri\.so' "/proc/$game/maps" || true)
  kill -TERM "$game"
  wait "$timer" || true
  read -r peak_kb _ <"$log.time"
  first=$(grep -oE 'first frame shown [0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
  awk -v r="$round" -v n="$screen" -v f="$first" -v m="$peak_kb" -v t="$((ticks_to - ticks_from))" -v hz="$(getconf CLK_TCK)" \
      -v e="$(echo "$to - $from" | bc)" -v g="$opengl" \
    'BEGIN { printf "%d %s %s %.1f %.4f %d\n", r, n, f, m / 1024, t / hz / e, g }' | tee -a "$results" |
    awk '{ printf "round %d, %-22s first present %s ms, peak memory %s MiB, cpu %s s/s, opengl libraries %d\n",
           $1, $2, $3, $4, $5, $6 }'
  rm -rf "$data" "$log" "$log.time"
}

# measure_scripted_run ROUND: the scripted window run (the automatic player,
# a new run whenever one ends), its CPU without the player's own thinking, as a row.
measure_scripted_run() {
  local line first peak cpu
  line=$(XDG_CONFIG_HOME=$(mktemp -d) "$build/bench/quorvex_window_bench" "$seconds" 2>/dev/null | grep 'window run:') || return 0
  first=$(echo "$line" | grep -oE 'first present [0-9]+' | grep -oE '[0-9]+$')
  peak=$(echo "$line" | grep -oE 'peak memory [0-9.]+' | grep -oE '[0-9.]+$')
  cpu=$(echo "$line" | grep -oE 'without the player [0-9.]+' | grep -oE '[0-9.]+$')
  echo "$1 scripted_run $first $peak $cpu 0" | tee -a "$results" |
    awk '{ printf "round %d, %-22s first present %s ms, peak memory %s MiB, cpu %s s/s (without the player)\n", $1, $2, $3, $4, $5 }'
}

for round in $(seq "$runs"); do
  for screen in "${screens[@]}"; do measure "$round" "$screen"; done
  if [ -x "$build/bench/quorvex_window_bench" ]; then measure_scripted_run "$round"; fi
done

# Each figure's range over the rounds, and its ratio to the floor's of the same round.
echo
awk '
  function add(key, v) {
    if (!(key in lo) || v < lo[key]) lo[key] = v
    if (!(key in hi) || v > hi[key]) hi[key] = v
  }
  $2 == "floor" { fcpu[$1] = $5; ffirst[$1] = $3 }
  { rows[NR] = $0; if (!($2 in seen)) { seen[$2] = 1; order[++n] = $2 } }
  END {
    for (i = 1; i <= NR; i++) {
      split(rows[i], c, " ")
      add(c[2] " cpu", c[5]); add(c[2] " mem", c[4]); add(c[2] " first", c[3])
      if (fcpu[c[1]] > 0) add(c[2] " cpu ratio", c[5] / fcpu[c[1]])
      if (ffirst[c[1]] > 0) add(c[2] " first ratio", c[3] / ffirst[c[1]])
    }
    printf "%-22s %-17s %-13s %-13s %-13s %s\n", "screen", "cpu s/s", "x floor", "peak MiB", "first ms", "x floor"
    for (i = 1; i <= n; i++) {
      s = order[i]
      printf "%-22s %.4f-%.4f   %.2f-%.2f     %.1f-%.1f   %d-%d        %.2f-%.2f\n", s,
        lo[s " cpu"], hi[s " cpu"], lo[s " cpu ratio"], hi[s " cpu ratio"], lo[s " mem"], hi[s " mem"],
        lo[s " first"], hi[s " first"], lo[s " first ratio"], hi[s " first ratio"]
    }
  }' "$results"


