#!/usr/bin/env bash
# Chooses the score server's connection layer by measurement: four minimal
# servers of the leaderboard's three reads (Boost.Beast with one io_context
# shared by every core's thread and with one per core, libmicrohttpd's epoll
# thread pool, cpp-httplib's 64 threads as the server uses it today) and nginx
# serving the same three bodies as static files, the floor they are held to.
#  - wrk on loopback (2 threads, 10 s, 2 s timeout) at 32, 256 and 1,024
#    keep-alive connections, in rounds of nginx, beast, beast per core, mhd,
#    httplib, so that each ratio to nginx comes from the same round of a
#    noisy machine;
#  - then, each one freshly started, 10,000 idle keep-alive connections held
#    (layers/idle_crowd.py): its peak memory, and how fast a read from
#    another client is still answered;
#  - what each library answers to hostile heads (layers/limits_probe.py):
#    long and many headers, a head sent a byte a second, duplicate or
#    conflicting lengths, Expect: 100-continue, 20 connections of one address
#    (libmicrohttpd also with its own cap of 8 per address).
# The floors are built here with g++ into a temporary directory, not into the
# game's build, which does not need libmicrohttpd.
#
#   server/bench/compare-layers.sh
#   QUORVEX_LAYERS_SECONDS=10 QUORVEX_LAYERS_ROUNDS=3 QUORVEX_LAYERS_CROWD=10000 to change the load
# Needs g++, libboost-dev, libmicrohttpd-dev, libcpp-httplib-dev, wrk, python3
# and nginx (installed if missing). bench_setup.sh is not used: it needs the
# score server built, and the floors do not.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
seconds="${QUORVEX_LAYERS_SECONDS:-10}"
rounds="${QUORVEX_LAYERS_ROUNDS:-3}"
crowd="${QUORVEX_LAYERS_CROWD:-10000}"
connection_counts=(32 256 1024)
layers=(nginx beast beast-per-core mhd httplib)

command -v wrk >/dev/null || { echo "compare-layers.sh: wrk is missing (Debian's wrk package)" >&2; exit 1; }
. "$here/nginx_site.sh"
# Every held connection is a descriptor in the client and in the server.
ulimit -n "$(ulimit -Hn)"
if [ "$(ulimit -n)" -lt $((crowd + 200)) ]; then
  crowd=$(( $(ulimit -n) - 200 ))
  echo "compare-layers.sh: only $(ulimit -n) descriptors allowed, holding $crowd idle connections" >&2
fi

work="$(mktemp -d /tmp/quorvex-layers.XXXXXX)"
chmod 755 "$work"  # nginx's workers run as another user when started by root
pids=()
cleanup() {
  if [ "${#pids[@]}" -gt 0 ]; then kill "${pids[@]}" 2>/dev/null || true; fi
  [ -n "${QUORVEX_BENCH_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

flags=(-std=c++20 -O2 -Wall -Wextra -Werror -pthread)
g++ "${flags[@]}" "$here/layers/beast_floor.cpp" -o "$work/beast_floor"
g++ "${flags[@]}" "$here/layers/microhttpd_floor.cpp" -o "$work/microhttpd_floor" -lmicrohttpd
# shellcheck disable=SC2046  # pkg-config's words are separate flags
g++ "${flags[@]}" $(pkg-config --cflags cpp-httplib) "$here/layers/httplib_floor.cpp" -o "$work/httplib_floor" \
  $(pkg-config --libs cpp-httplib)

# The three columns as the server writes them: 79 lines, rank n on line
# 3(n - 1), 25 entries (names indented), no line break after the last.
mkdir -p "$work/site/Quorvex" "$work/nginx-temp"
column() {
  awk -v kind="$1" 'BEGIN {
    split("Apple Lemon SBerry Pear Peach Orange WMelon", fruits, " ")
    for (line = 0; line < 79; ++line) {
      if (line > 0) printf "\n"
      if (line % 3 != 0) continue
      n = line / 3
      if (kind == "Names") printf "        PLAYER%02d", n + 1
      else if (kind == "Character") printf "%s", fruits[n % 7 + 1]
      else printf "%d", 99000000 - n * 123457
    }
  }' >"$work/site/Quorvex/Quorvex_$1.php"
}
for c in Names Character Scores; do column "$c"; done

# Starts one layer with the given timeout in seconds; sets $pid, $port and
# $pid_list (every process whose memory counts).
start_layer() {
  local layer="$1" timeout="$2" log="$work/$1-$2.log"
  case "$layer" in
    nginx)
      port=$(( 20000 + RANDOM % 20000 ))
      start_nginx "$work" "$port" "$timeout"
      pid="$nginx_pid"
      ;;
    beast) "$work/beast_floor" "$work/site" "$timeout" shared >"$log" 2>&1 & pid=$! ;;
    beast-per-core) "$work/beast_floor" "$work/site" "$timeout" per-core >"$log" 2>&1 & pid=$! ;;
    mhd) "$work/microhttpd_floor" "$work/site" "$timeout" >"$log" 2>&1 & pid=$! ;;
    mhd-cap8) "$work/microhttpd_floor" "$work/site" "$timeout" 8 >"$log" 2>&1 & pid=$! ;;
    httplib) "$work/httplib_floor" "$work/site" "$timeout" 64 >"$log" 2>&1 & pid=$! ;;
  esac
  pids+=("$pid")
  for _ in $(seq 100); do
    [ "$layer" = nginx ] || port="$(sed -n 's/^port \([0-9]*\)$/\1/p' "$log")"
    [ -n "$port" ] && curl -sf -m 5 --path-as-is "http://127.0.0.1:$port/Quorvex//Quorvex_Names.php" >/dev/null && break
    sleep 0.1
  done
  cmp -s <(curl -s -m 5 --path-as-is "http://127.0.0.1:$port/Quorvex//Quorvex_Scores.php") "$work/site/Quorvex/Quorvex_Scores.php" ||
    { cat "$log" >&2; echo "compare-layers.sh: $layer does not serve the column" >&2; exit 1; }
  pid_list="$pid"
  if [ "$layer" = nginx ]; then
    for _ in $(seq 50); do [ -s "$work/nginx-$port.pid" ] && break; sleep 0.1; done
    pid_list="$(cat "$work/nginx-$port.pid")"
    for child in $(pgrep -P "$pid_list"); do pid_list="$pid_list,$child"; done
  fi
}

stop_layer() {
  kill "$1"; wait "$1" 2>/dev/null || true
  local kept=()
  for p in "${pids[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done
  pids=("${kept[@]}")
}

# One wrk run; prints "requests/s p99 timeouts errors".
wrk_run() {
  local out
  out="$(wrk -t2 -c"$2" -d"${seconds}s" --timeout 2s --latency -s "$here/reads.lua" "http://127.0.0.1:$1")"
  echo "$out" >>"$work/wrk.log"
  awk '/^Requests\/sec/ {rate = $2} $1 == "99%" {p99 = $2}
       /Socket errors/ {gsub(",", ""); timeouts = $NF; errors = $4 + $6 + $8}
       /Non-2xx/ {errors += $NF}
       END {printf "%s %s %d %d\n", rate, p99, timeouts, errors}' <<<"$out"
}

echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); wrk -t2, ${seconds}s a run, $rounds rounds" >&2
declare -A layer_port layer_pid
for layer in "${layers[@]}"; do
  start_layer "$layer" 5
  layer_port[$layer]="$port" layer_pid[$layer]="$pid"
done
results="$work/results"
for round in $(seq "$rounds"); do
  for connections in "${connection_counts[@]}"; do
    for layer in "${layers[@]}"; do
      read -r rate p99 timeouts errors <<<"$(wrk_run "${layer_port[$layer]}" "$connections")"
      echo "$round $connections $layer $rate $p99 $timeouts $errors" | tee -a "$results" >&2
    done
  done
done
for layer in "${layers[@]}"; do stop_layer "${layer_pid[$layer]}"; done

# Idle crowds, each layer started afresh so its peak is the crowd's alone;
# the timeouts are a minute so that the crowd stays while it is measured.
crowd_rows=()
probe_pids=() probed_pids=()
for layer in "${layers[@]}"; do
  start_layer "$layer" 60
  rest_kib=0
  for p in ${pid_list//,/ }; do rest_kib=$(( rest_kib + $(awk '/^VmRSS/ {print $2}' "/proc/$p/status") )); done
  line="$(python3 "$here/layers/idle_crowd.py" "$port" "$pid_list" "$crowd")"
  echo "$layer $line" >&2
  crowd_rows+=("$(awk -v layer="$layer" -v rest="$rest_kib" '{
    printf "%-15s %7d %9d %10d %9.1f / %-8.1f %9.1f %11.1f\n", layer, $2, $4, $6, $8, $9, rest / 1024, $11 / 1024 }' <<<"$line")")
  stop_layer "$pid"
done

# The hostile heads, every layer at once (most of the time is the trickle's).
for layer in nginx beast mhd mhd-cap8 httplib; do
  start_layer "$layer" 5
  python3 "$here/layers/limits_probe.py" "$port" >"$work/probe-$layer.txt" 2>&1 &
  probe_pids+=("$!") probed_pids+=("$pid")
done
wait "${probe_pids[@]}"
for p in "${probed_pids[@]}"; do stop_layer "$p"; done

echo
echo "Reads: requests/s, x nginx in the same round, p99, timeouts/errors; one column per round"
awk -v rounds="$rounds" '
  { key = $2 " " $3; rate[$1, key] = $4; p99[$1, key] = $5; bad[$1, key] = $6 "/" $7
    if ($3 == "nginx") floor[$1, $2] = $4
    if (!(key in seen)) { seen[key] = 1; order[++n] = key } }
  END {
    for (i = 1; i <= n; ++i) {
      split(order[i], k, " ")
      rates = ratios = p99s = bads = ""
      for (r = 1; r <= rounds; ++r) {
        rates = rates sprintf(" %9.0f", rate[r, order[i]])
        ratios = ratios sprintf(" %5.2f", rate[r, order[i]] / floor[r, k[1]])
        p99s = p99s sprintf(" %8s", p99[r, order[i]])
        bads = bads sprintf(" %9s", bad[r, order[i]])
      }
      printf "%-15s %5s conn | req/s%s | x nginx%s | p99%s | t/o/err%s\n", k[2], k[1], rates, ratios, p99s, bads
    }
  }' <(sort -k2,2n -s "$results")
echo
echo "$crowd idle keep-alive connections held: opened, answered, still open, a fresh read's median / max, memory"
printf '%-15s %7s %9s %10s %20s %9s %11s\n' layer opened answered "still open" "fresh read ms" "rest MiB" "peak MiB"
printf '%s\n' "${crowd_rows[@]}"
echo "(nginx's memory at rest is its workers' connection tables, sized for $(ulimit -n) connections each)"
echo
echo "What each library answers (timeouts 5 s; the floors answer 405 to any POST, after reading its body)"
for layer in nginx beast mhd mhd-cap8 httplib; do
  echo "$layer:"
  cat "$work/probe-$layer.txt"
done
