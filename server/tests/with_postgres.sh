#!/usr/bin/env bash
# Runs a command beside a PostgreSQL server of its own: a fresh cluster in a
# temporary directory, reached only through a socket in that directory (no
# TCP port, so several runs never meet), stopped and removed afterwards
# whatever the command's outcome. The command finds the socket's directory in
# QUORVEX_TEST_POSTGRES_DIR and connects as the user "quorvex".
# Missing PostgreSQL binaries are a failure, never a silent skip.
set -euo pipefail

bindir=""
for d in ${QUORVEX_PG_BINDIR:-} $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
  if [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ]; then bindir="$d"; break; fi
done
if [ -z "$bindir" ]; then
  echo "with_postgres.sh: no PostgreSQL server binaries (initdb, pg_ctl): install Debian's postgresql package" >&2
  exit 1
fi

dir="$(mktemp -d /tmp/quorvex-pg.XXXXXX)"
# PostgreSQL refuses to run as root: then its own user runs it.
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres "$dir"
  as_owner=(runuser -u postgres --)
fi
stop() {
  "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT

if ! "${as_owner[@]}" "$bindir/initdb" -D "$dir/data" -U quorvex -A trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1; then
  cat "$dir/initdb.log" >&2
  exit 1
fi
if ! "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
     -o "-k $dir -c listen_addresses= -c max_connections=200" start >/dev/null; then
  cat "$dir/server.log" >&2
  exit 1
fi

export QUORVEX_TEST_POSTGRES_DIR="$dir"
status=0
"$@" || status=$?
exit "$status"
