# Sourced by the window scripts: finds the game under its launcher and plays
# it from the keyboard through the virtual display.

# The pid of the first child of $1 (the game under /usr/bin/time), once it runs.
wait_for_child() {
  local child=""
  for _ in $(seq 200); do
    child=$(cat "/proc/$1/task/$1/children" 2>/dev/null | awk '{print $1}')
    [ -n "$child" ] && break
    sleep 0.01
  done
  echo "$child"
}

# Steers the game window for $1 seconds: left and right in turn, R every 4 s.
steer_window() {
  local until=$((SECONDS + $1)) window="" next_restart=$((SECONDS + 4))
  for _ in $(seq 100); do
    window=$(xdotool search --name '^Quorvex$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null || true
  while [ "$SECONDS" -lt "$until" ]; do
    for key in Right Left; do
      xdotool keydown "$key"; sleep 0.4; xdotool keyup "$key"; sleep 0.3
    done
    if [ "$SECONDS" -ge "$next_restart" ]; then
      xdotool key r
      next_restart=$((SECONDS + 4))
    fi
  done
}
