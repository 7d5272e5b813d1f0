#!/usr/bin/env bash
# The game's bundled score server stores in SQLite only, so the game needs no
# PostgreSQL client; the server program keeps both stores.
#   linked_libraries_check.sh GAME SERVER
set -euo pipefail
game="$1"; server="$2"
fail() { echo "linked libraries: $*" >&2; exit 1; }
ldd "$server" | grep -q 'libpq\.so' || fail "$server should load libpq (is ldd working?)"
ldd "$game" | grep -q 'libsqlite3\.so' || fail "$game should load libsqlite3 for its bundled server"
if ldd "$game" | grep 'libpq\.so'; then fail "$game loads the PostgreSQL client"; fi
echo "linked libraries: the game loads no libpq; the server does"
