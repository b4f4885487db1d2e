#!/usr/bin/env bash
# The ready maps shipped with the program (the example maps and the guided tasks' maps) are
# exactly what scripts/make-maps.sh makes of their definitions: regenerate them into a temporary
# folder and compare byte for byte.
# Usage: regenerate.sh ORNAVEL_BATCH
set -euo pipefail
batch=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
maps=$("$root/scripts/make-maps.sh" "$batch" "$work")

failures=0
checked=0
while read -r map; do
  checked=$((checked + 1))
  if [ ! -f "$root/$map" ]; then
    echo "FAILED: $map is missing; run scripts/make-maps.sh" >&2
    failures=$((failures + 1))
  elif ! cmp "$work/$map" "$root/$map"; then
    echo "FAILED: $map differs from its regenerated map; run scripts/make-maps.sh" >&2
    failures=$((failures + 1))
  fi
done <<< "$maps"

# Every guided task needs its map: a task definition that was lost would go unnoticed above.
for task in task1 task2 task3; do
  if ! grep -qx "data/tasks/$task.mmap" <<< "$maps"; then
    echo "FAILED: no definition for data/tasks/$task.mmap under data/tasks/definitions/$task/" >&2
    failures=$((failures + 1))
  fi
done
echo "$checked maps regenerated, $failures failures"
exit $((failures > 0))
