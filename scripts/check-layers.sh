#!/usr/bin/env bash
# Checks that includes point down the layers: every folder below may include
# only itself and the folders listed after it. A new folder must be added
# here, so that its place in the layers is a decision, not an accident.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

declare -A may_use=(
  [src/base]=""
  [src/engine]="src/base"
  [src/platform/common]="src/engine src/base server/format"
  [src/platform/storage]="src/platform/common src/engine src/base"
  [src/platform/sdl]="src/platform/storage src/platform/common src/engine src/base"
  [src/platform/curl]="src/platform/common src/engine src/base"
  [src/platform/headless]="src/platform/storage src/platform/common src/engine src/base"
  [src/platform/web]="src/platform/sdl src/platform/headless src/platform/storage src/platform/common src/engine src/base"
  [src/core]="src/engine src/base"
  [src/state]="src/core src/engine src/base"
  [src/shop]="src/state src/core src/engine src/base"
  [src/play]="src/shop src/core src/engine src/base"
  [src/online]="src/core src/engine src/base server/format"
  [src/frontend]="src/online src/play src/shop src/state src/core src/engine src/base"
  [src/content]="src/frontend src/online src/play src/shop src/state src/core src/engine src/base"
  [src/replay]="src/content src/core src/platform/headless src/platform/storage src/platform/common src/engine src/base"
  [src/app]="src/replay src/content src/frontend src/online src/play src/shop src/state src/core src/platform src/engine
             src/base server/verify server/http server/store server/format"
  [server/format]=""
  [server/store]="server/format"
  [server/http]="server/store server/format"
  [server/verify]="src/replay src/content src/core src/engine src/base server/store server/format"
  [server]="server/http server/store server/format"
)

# The folder a path belongs to: the longest key that is a prefix of it.
layer_of() {
  local path="$1" best="" key
  for key in "${!may_use[@]}"; do
    if [[ "$path" == "$key" || "$path" == "$key"/* ]] && [ ${#key} -gt ${#best} ]; then best="$key"; fi
  done
  printf '%s' "$best"
}

faults=0
while IFS= read -r file; do
  from="$(layer_of "$file")"
  if [ -z "$from" ]; then
    echo "check-layers: $file is in no layer; give its folder a place in scripts/check-layers.sh"
    faults=$((faults + 1))
    continue
  fi
  dir="$(dirname "$file")"
  while IFS= read -r included; do
    # Quoted includes name a path from src/ or the repository root, or one
    # relative to the including file; anything else is a library's header.
    target=""
    for base in "$dir" src .; do
      candidate="$(realpath -m --relative-to=. "$base/$included")"
      if [ -e "$candidate" ]; then target="$candidate"; break; fi
    done
    [ -z "$target" ] && continue
    to="$(layer_of "$target")"
    [ -z "$to" ] || [ "$to" = "$from" ] && continue
    allowed=0
    for use in ${may_use[$from]}; do
      if [[ "$to" == "$use" || "$to" == "$use"/* ]]; then allowed=1; fi
    done
    if [ "$allowed" -eq 0 ]; then
      echo "check-layers: $file includes $target: $from may not use $to"
      faults=$((faults + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src server -path server/tests -prune -o -path server/bench -prune -o \
              \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) -print | sort)

if [ "$faults" -gt 0 ]; then
  echo "check-layers: $faults include(s) against the layers"
  exit 1
fi
echo "check-layers: every include points down"
