# Sourced by the checks that drive the game's real window: how they wait on
# the game they started.

# Waits up to 20 s for the line --log-first-frame writes into the log file $1;
# false when it never came.
first_frame_shown() {
  for _ in $(seq 400); do
    grep -q 'first frame shown' "$1" && return 0
    sleep 0.05
  done
  return 1
}

# The visible window of the game with pid $1, waited for up to 20 s; empty when none shows.
game_window() {
  timeout 20 xdotool search --sync --onlyvisible --pid "$1" --name '^Quorvex$' 2>/dev/null | head -1 || true
}
