#!/usr/bin/env bash
# Quorvex in the browser: builds the WebAssembly target and serves it.
#
#   scripts/web.sh [--port N]    build, then serve build/web/site on 127.0.0.1:N (default 8080)
#   scripts/web.sh --build-only  build only
#   scripts/web.sh --lan [--port N]
#                                build, then serve HTTPS on this machine's network
#                                address, for a phone on the same network
#
# The page is served by the score server itself, so the game's scores go to
# the origin that served it (kept in build/web/scores.sqlite).
#
# The desktop build in build/ makes the assets (its tools run on this machine);
# SDL2, SDL2_image, SDL2_mixer, LZ4 and zstd are compiled for WebAssembly from
# Debian's source packages once and cached in build/web-deps; the game itself
# is built in build/web with Debian's emscripten. Emscripten's own ports
# download from elsewhere, so they are never used: the libraries are linked by
# their paths.
#
# A phone tilts only on a secure page, so --lan makes a self-signed
# certificate for the machine's address (kept in build/web/lan, made again
# when the address changes) and the server speaks HTTPS itself.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
deps="$build/web-deps"
web="$build/web"
port=8080
serve=1
lan=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port="$2"; shift ;;
    --lan) lan=1 ;;
    *) echo "web.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

# This machine's node is not Debian's: emscripten finds its JavaScript modules here.
export NODE_PATH=/usr/share/nodejs
# Ports must never be fetched; a build that asks for one fails instead.
export EM_FROZEN_CACHE=1
jobs="$(nproc)"

command -v emcc >/dev/null || "$root/scripts/install-deps.sh"

# The sources of one Debian package, unpacked once under $deps/src.
fetch_source() {
  local package="$1" dir
  mkdir -p "$deps/src"
  dir="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2" | head -n1)"
  if [ -z "$dir" ]; then
    (cd "$deps/src" && apt-get source -qq --download-only "$package" >/dev/null 2>&1 &&
       for t in "${package}"_*.orig.tar.*; do case "$t" in *.asc) ;; *) tar xf "$t" ;; esac; done)
    dir="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2" | head -n1)"
  fi
  [ -n "$dir" ] || { echo "web.sh: no source of $package (are deb-src lines enabled?)" >&2; exit 1; }
  echo "$dir"
}

# One CMake library built for WebAssembly into $deps/prefix, unless already there.
build_library() {
  local name="$1" src="$2"; shift 2
  [ -f "$deps/stamp-$name" ] && return
  echo "web.sh: building $name for WebAssembly"
  emcmake cmake -S "$src" -B "$deps/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps/prefix" -DCMAKE_PREFIX_PATH="$deps/prefix" \
    -DCMAKE_FIND_ROOT_PATH="$deps/prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$name.log" 2>&1 &&
  cmake --build "$deps/build-$name" -j"$jobs" >>"$deps/$name.log" 2>&1 &&
  cmake --install "$deps/build-$name" >>"$deps/$name.log" 2>&1 ||
    { echo "web.sh: $name failed; see $deps/$name.log" >&2; tail -n 20 "$deps/$name.log" >&2; exit 1; }
  touch "$deps/stamp-$name"
}

build_deps() {
  mkdir -p "$deps"
  build_library sdl2 "$(fetch_source libsdl2 'SDL2-2*')" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  build_library sdl2_image "$(fetch_source libsdl2-image 'SDL2_image-*')" \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_PNG_SAVE=OFF
  # The page's sounds are Ogg Vorbis, read by the stb_vorbis decoder inside
  # SDL_mixer's sources; every other decoder stays out.
  build_library sdl2_mixer "$(fetch_source libsdl2-mixer 'SDL2_mixer-*')" \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
  build_library lz4 "$(fetch_source lz4 'lz4-*')/build/cmake" \
    -DLZ4_BUILD_CLI=OFF -DLZ4_BUILD_LEGACY_LZ4C=OFF -DBUILD_STATIC_LIBS=ON
  # The packed atlas's sprites are zstd: the library alone, one thread.
  build_library zstd "$(fetch_source libzstd 'zstd-*')/build/cmake" \
    -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_SHARED=OFF -DZSTD_BUILD_STATIC=ON -DZSTD_BUILD_TESTS=OFF \
    -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_LEGACY_SUPPORT=OFF
}

build_deps

# The assets come from the desktop build's own tools.
if [ ! -f "$build/CMakeCache.txt" ]; then cmake -S "$root" -B "$build" >/dev/null; fi
cmake --build "$build" -j"$jobs" --target quorvex_assets icon_assets quorvex-server >/dev/null

emcmake cmake -S "$root" -B "$web" -DCMAKE_BUILD_TYPE=MinSizeRel -DQUORVEX_WEB_DEPS="$deps/prefix" \
  -DQUORVEX_HOST_ASSETS="$build/assets" -DQUORVEX_HOST_ICONS="$build/icons" >"$web.configure.log" 2>&1 ||
  { cat "$web.configure.log" >&2; exit 1; }
cmake --build "$web" -j"$jobs"

[ "$serve" = 1 ] || exit 0
code="$(sed -n 's/^access_code[[:space:]]*=[[:space:]]*//p' "$build/assets/settings.ini" | head -n1)"
serve_args=(--web "$web/site" --port "$port" --database "$web/scores.sqlite")

if [ "$lan" = 1 ]; then
  # The address other machines reach this one by: the source of the default route.
  address="$(ip -4 route get 1.1.1.1 2>/dev/null | sed -n 's/.* src \([0-9.]*\).*/\1/p' | head -n1)"
  [ -n "$address" ] || address="$(hostname -I 2>/dev/null | awk '{print $1}')"
  [ -n "$address" ] || { echo "web.sh: this machine has no network address" >&2; exit 1; }
  lan_dir="$web/lan"
  cert="$lan_dir/quorvex-$address.crt" key="$lan_dir/quorvex-$address.key"
  if [ ! -f "$cert" ] || [ ! -f "$key" ]; then
    mkdir -p "$lan_dir" && chmod 700 "$lan_dir"
    # Its own authority, so that a phone can be told to trust it; 825 days is
    # the longest an iPhone accepts.
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 825 \
      -subj "/CN=Quorvex on $address" -addext "subjectAltName=IP:$address" \
      -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,digitalSignature,keyCertSign" \
      -addext "extendedKeyUsage=serverAuth" -keyout "$key" -out "$cert" 2>/dev/null ||
      { echo "web.sh: openssl could not make a certificate" >&2; exit 1; }
    chmod 600 "$key"
  fi
  echo "web.sh: serving Quorvex on https://$address:$port/ (Ctrl-C stops)"
  echo
  echo "On a phone on the same network, trust the certificate once, then open that address:"
  echo "  the certificate: $cert"
  echo "  iPhone: send it to the phone (AirDrop or mail), open it, install the profile in"
  echo "          Settings > General > VPN & Device Management, then turn on full trust in"
  echo "          Settings > General > About > Certificate Trust Settings."
  echo "  Android: copy it to the phone, then Settings > Security > More security settings >"
  echo "          Encryption & credentials > Install a certificate > CA certificate."
  echo "Without that the browser warns once and plays, but keeps nothing for offline visits."
  QUORVEX_ACCESS_CODE="$code" exec "$build/server/quorvex-server" "${serve_args[@]}" --listen 0.0.0.0 \
    --tls-cert "$cert" --tls-key "$key"
fi
echo "web.sh: serving Quorvex on http://127.0.0.1:$port/ (Ctrl-C stops)"
QUORVEX_ACCESS_CODE="$code" exec "$build/server/quorvex-server" "${serve_args[@]}"
