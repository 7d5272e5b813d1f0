# Sourced by the window scripts: starts a virtual display for this script's
# lifetime and points DISPLAY at it.
start_xvfb() {
  export DISPLAY=":$((90 + RANDOM % 9))"
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null' EXIT
  sleep 1
}
