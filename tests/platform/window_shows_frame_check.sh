#!/usr/bin/env bash
# In the real window at 1:1, where a present sends the window only the parts
# of the view that changed: a run is steered from the keyboard until it ends,
# the game over screen settles, and then the window's own pixels (read back
# from the X server) are the game's capture of its view (F12), pixel for
# pixel. A part drawn but never sent would leave the window showing an older
# frame there. Starts its own virtual display, large enough for 1:1; needs
# Xvfb, xdotool and ImageMagick.
#   window_shows_frame_check.sh SOURCE_DIR QUORVEX_BINARY
set -euo pipefail
root="$1"
bin="$2"
work="$(mktemp -d)"
game=""
. "$root/scripts/lib/xvfb.sh"
. "$root/scripts/lib/steer.sh"
start_xvfb
trap 'if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi; kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "window shows frame check: $*"; exit 1; }

mkdir -p "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/config" "$bin" --data-dir "$work/data" --room game_world1 2>"$work/log" &
game=$!
sleep 1
steer_window 4
window=$(xdotool search --name '^Quorvex$' | head -1)
[ -n "$window" ] || fail "no window"
# Waits until the run has ended and the game over screen stands still: two
# reads of the window a second apart that are the same. Left alone, the fruit
# can bounce on from platform to platform for as long as it likes, so a run
# still going is steered again every few seconds until it ends.
import -window "$window" "$work/before.png"
for attempt in $(seq 90); do
  sleep 1
  import -window "$window" "$work/after.png"
  [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)" = 0 ] && break
  [ "$attempt" = 90 ] && fail "the window never stood still"
  if [ $((attempt % 8)) = 0 ]; then
    steer_window 2
    import -window "$window" "$work/after.png"
  fi
  mv "$work/after.png" "$work/before.png"
done
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 480 ] && [ "$HEIGHT" = 854 ] || fail "the window is ${WIDTH}x$HEIGHT, not the view at 1:1"
xdotool key --window "$window" F12
for _ in $(seq 50); do ls "$work/home"/*.png >/dev/null 2>&1 && break; sleep 0.1; done
import -window "$window" "$work/window.png"
shot=$(ls "$work/home"/*.png 2>/dev/null | head -1)
[ -n "$shot" ] || fail "no capture: $(cat "$work/log")"
colours=$(identify -format '%k' "$shot")
[ "$colours" -gt 1000 ] || fail "the capture has $colours colours: nothing drawn"
differ=$(compare -metric AE "$shot" "$work/window.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "$differ pixels of the window differ from the game's view"
echo "window shows frame check: the window shows the view to the pixel ($colours colours)"
