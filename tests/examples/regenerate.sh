#!/usr/bin/env bash
# The example maps shipped with the program are exactly what scripts/make-example-maps.sh makes
# of their definitions: regenerate them into a temporary folder and compare byte for byte.
# Usage: regenerate.sh ORNAVEL_BATCH
set -euo pipefail
shopt -s nullglob
batch=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/scripts/make-example-maps.sh" "$batch" "$work" > /dev/null

failures=0
for definition in "$root"/data/examples/*/*.mmcr; do
  example=$(basename "$(dirname "$definition")")
  name=$(basename "$definition" .mmcr)
  committed=$root/data/examples/$example/$name.mmap
  if [ ! -f "$committed" ]; then
    echo "FAILED: $committed is missing; run scripts/make-example-maps.sh" >&2
    failures=$((failures + 1))
  elif ! cmp "$work/$example/$name.mmap" "$committed"; then
    echo "FAILED: $committed differs from its regenerated map" >&2
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
