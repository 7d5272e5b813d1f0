#!/usr/bin/env bash
# Checks that every C++ file of the project is formatted as .clang-format says.
#   scripts/check-format.sh          lists the files that differ, exit 1 if any
#   scripts/check-format.sh --fix    formats them in place
set -euo pipefail
cd "$(dirname "$0")/.."
# The page's files that embed JavaScript (EM_JS, EM_ASM) are left out: the
# formatter would take the JavaScript for C++ and break it.
mapfile -t files < <(git ls-files '*.cpp' '*.hpp' '*.h' | while read -r f; do
  grep -q 'EM_JS\|EM_ASM' "$f" || echo "$f"
done)
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=0
for f in "${files[@]}"; do
  if ! clang-format --dry-run -Werror "$f" 2>/dev/null; then
    echo "check-format: $f differs from .clang-format (scripts/check-format.sh --fix)"
    bad=$((bad + 1))
  fi
done
[ "$bad" -eq 0 ] || { echo "check-format: $bad file(s) to format"; exit 1; }
echo "check-format: every file is formatted"
