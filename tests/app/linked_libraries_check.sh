#!/usr/bin/env bash
# The game's bundled score server stores in SQLite only and speaks plain HTTP
# on the loopback address, so the game needs no PostgreSQL client and no TLS
# library (libcurl, loaded only for a server of the player's own, brings its
# own); the server program keeps both stores and HTTPS.
#   linked_libraries_check.sh GAME SERVER
set -euo pipefail
game="$1"; server="$2"
fail() { echo "linked libraries: $*" >&2; exit 1; }
# ldd's lists are taken whole first: grep -q leaving a pipe early would fail
# ldd with SIGPIPE, which pipefail reports as a failed check.
server_libs="$(ldd "$server")"
game_libs="$(ldd "$game")"
grep -q 'libpq\.so' <<<"$server_libs" || fail "$server should load libpq (is ldd working?)"
grep -q 'libsqlite3\.so' <<<"$game_libs" || fail "$game should load libsqlite3 for its bundled server"
grep -q 'libssl\.so' <<<"$server_libs" || fail "$server should load libssl for HTTPS"
if grep 'libpq\.so' <<<"$game_libs"; then fail "$game loads the PostgreSQL client"; fi
if grep -E 'lib(ssl|crypto)\.so' <<<"$game_libs"; then fail "$game loads a TLS library at start"; fi
echo "linked libraries: the game loads neither libpq nor OpenSSL; the server loads both"
