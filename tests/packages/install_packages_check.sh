#!/usr/bin/env bash
# The Debian packages: built by CPack from the build folder, installed with
# apt-get as an operator would, then run: the installed game plays headless
# frames from /usr/share/quorvex, the unit passes systemd-analyze verify, and
# the installed server answers /healthz
# and serves its installed banner. The packages are removed afterwards.
#   install_packages_check.sh BUILD_DIR
set -euo pipefail
build="$1"
if [ "$(id -u)" -ne 0 ]; then
  echo "packages check: skipped, it installs packages and needs root"
  exit 77
fi
out=$(mktemp -d)
data=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quorvex quorvex-server >/dev/null 2>&1 || true
  rm -rf "$out" "$data"
}
trap cleanup EXIT
fail() { echo "packages check: $*" >&2; exit 1; }

(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" >cpack.log 2>&1) || { cat "$out/cpack.log"; fail "cpack"; }
game_deb=$(ls "$out"/quorvex_*.deb) || fail "no game package"
server_deb=$(ls "$out"/quorvex-server_*.deb) || fail "no server package"

# What each package depends on was found by dpkg-shlibdeps: the game needs SDL
# and SQLite but no PostgreSQL client; the server needs libpq.
game_depends=$(dpkg-deb -f "$game_deb" Depends)
server_depends=$(dpkg-deb -f "$server_deb" Depends)
grep -q 'libsdl2-2.0-0' <<<"$game_depends" || fail "the game does not depend on SDL: $game_depends"
grep -q 'libpq5' <<<"$game_depends" && fail "the game depends on libpq: $game_depends"
grep -q 'libpq5' <<<"$server_depends" || fail "the server does not depend on libpq: $server_depends"
dpkg-deb -c "$server_deb" >"$out/server.files"
grep -q './usr/lib/systemd/system/quorvex-server.service' "$out/server.files" || fail "no unit in the server package"

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$game_deb" "$server_deb" >"$out/apt.log" 2>&1 ||
  { cat "$out/apt.log"; fail "apt-get install"; }

env -u QUORVEX_ASSETS /usr/bin/quorvex --headless --room game_world1 --frames 120 --seed 3 --data-dir "$data" ||
  fail "the installed game did not play"
/usr/bin/quorvex --version | grep -qx "quorvex [0-9][0-9.]*" || fail "the installed game's --version"

if command -v systemd-analyze >/dev/null; then
  systemd-analyze verify /usr/lib/systemd/system/quorvex-server.service || fail "systemd-analyze verify"
fi

QUORVEX_ACCESS_CODE=abcde123456 /usr/bin/quorvex-server --port 0 --database "$data/scores.sqlite" --quiet \
  2>"$out/server.log" &
server_pid=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.* port \([0-9][0-9]*\),.*/\1/p' "$out/server.log" | head -n1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { cat "$out/server.log"; fail "the installed server did not start"; }
health=$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port/healthz") || true
[ "$health" = 200 ] || fail "/healthz answered $health"
banner=$(curl -s -o "$out/ads1.png" -w '%{http_code} %{content_type}' \
  "http://127.0.0.1:$port/ads_banner/Ads_android/quorvex/ads1.png") || true
[ "$banner" = "200 image/png" ] || fail "the installed banner answered $banner"
echo "packages check: both packages installed; the game played and the server answered /healthz"
