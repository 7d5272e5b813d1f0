#!/usr/bin/env bash
# The install: every file in place, the desktop entry and the AppStream
# metadata pass their validators, and the installed binary plays from its own
# share/quorvex (a room that exists only there proves it is not the build's).
#   install_check.sh BUILD_DIR APP_ID
set -euo pipefail
build="$1"; id="$2"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install check: $*" >&2; exit 1; }
for f in bin/quorvex libexec/quorvex/quorvex-gpu-probe share/quorvex/atlas.pack share/quorvex/manifest.json \
         share/quorvex/sounds/music_1.ogg share/quorvex/rooms/game_world1.room \
         "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
for n in 16 22 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${n}x${n}/apps/$id.png"
  [ -s "$icon" ] || fail "missing the ${n}px icon"
  file "$icon" | grep -q "PNG image data, $n x $n" || fail "the ${n}px icon is not a $n x $n PNG"
done

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml"

printf 'name install_probe\nsize 480 854\nview 0 0 480 854\n' > "$prefix/share/quorvex/rooms/install_probe.room"
env -u QUORVEX_ASSETS "$prefix/bin/quorvex" --headless --room install_probe --frames 3 \
  || fail "the installed game did not find its assets"
"$prefix/bin/quorvex" --version | grep -qx "quorvex [0-9][0-9.]*" || fail "--version"
# Every flag's line in --help names its default.
help=$("$prefix/bin/quorvex" --help)
missing=$(printf '%s\n' "$help" | grep -E '^ +-' | grep -v -e '\[default:' -e '--help' -e '--version' || true)
[ -z "$missing" ] || fail "flags without a default in --help: $missing"
echo "install check: ok"
