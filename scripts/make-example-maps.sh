#!/usr/bin/env bash
# Regenerates, byte for byte, the ready map of every example definition under data/examples/:
# data/examples/<example>/<name>.mmcr gives <output>/<example>/<name>.mmap, generated with one
# fixed seed, so the same definition always gives the same map file.
# Usage: make-example-maps.sh [ORNAVEL_BATCH [OUTPUT_FOLDER]]
#   ORNAVEL_BATCH   the runner to use; default build/batch/ornavel-batch of this checkout
#   OUTPUT_FOLDER   where the <example>/<name>.mmap files go; default data/examples
set -euo pipefail
shopt -s nullglob

root=$(cd "$(dirname "$0")/.." && pwd)
batch=$(realpath "${1:-$root/build/batch/ornavel-batch}")
output=$(realpath -m "${2:-$root/data/examples}")
seed=2026

definitions=("$root"/data/examples/*/*.mmcr)
if [ ${#definitions[@]} -eq 0 ]; then
  echo "make-example-maps: no example definitions under $root/data/examples" >&2
  exit 1
fi

for definition in "${definitions[@]}"; do
  example=$(basename "$(dirname "$definition")")
  name=$(basename "$definition" .mmcr)
  mkdir -p "$output/$example"
  "$batch" --seed "$seed" --definition "$definition" --save-map "$output/$example/$name.mmap"
  echo "$output/$example/$name.mmap"
done
