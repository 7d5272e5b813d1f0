#!/usr/bin/env bash
# Installs the Debian packages Quorvex needs, but only those that are
# missing, so a second run costs nothing.
#   scripts/install-deps.sh play   what building and playing the game need
#   scripts/install-deps.sh        that, and what the whole test suite needs
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libvorbis-dev libogg-dev libpng-dev
  libcairo2-dev fonts-comic-neue fonts-dejavu-core
  nlohmann-json3-dev libcli11-dev
  libcurl4-openssl-dev libssl-dev openssl liblz4-dev libzstd-dev
  libboost-dev libsqlite3-dev libpq-dev
)
if [ "${1:-test}" != play ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
    postgresql wrk nginx
    clang clang-format libclang-rt-14-dev
    xvfb xauth xdotool imagemagick file
    desktop-file-utils appstream
    emscripten chromium dpkg-dev curl systemd
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser build compiles SDL from Debian's own sources: the source lines
# of the mirror this machine already uses.
if [ "${1:-test}" != play ] && [ ! -e /etc/apt/sources.list.d/debian-src.sources ] && ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  mirror="$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)"
  suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "${mirror:-http://deb.debian.org/debian}" "$suite" "$suite" | $sudo_cmd tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  $sudo_cmd apt-get update -qq
fi
