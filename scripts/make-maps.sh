#!/usr/bin/env bash
# Regenerates, byte for byte, every ready map shipped with the program from its definition, with
# one fixed seed, so the same definition always gives the same map file:
#   data/examples/<example>/<name>.mmcr       gives  data/examples/<example>/<name>.mmap
#   data/tasks/definitions/<task>/<task>.mmcr  gives  data/tasks/<task>.mmap
# The path of every map written is printed relative to OUTPUT_ROOT.
# Usage: make-maps.sh [ORNAVEL_BATCH [OUTPUT_ROOT]]
#   ORNAVEL_BATCH   the runner to use; default build/batch/ornavel-batch of this checkout
#   OUTPUT_ROOT     the folder that stands for the checkout's root; default the checkout itself
set -euo pipefail
shopt -s nullglob

root=$(cd "$(dirname "$0")/.." && pwd)
batch=$(realpath "${1:-$root/build/batch/ornavel-batch}")
output=$(realpath -m "${2:-$root}")
seed=2026

# One line per ready map: the definition, a tab, and the map's path relative to the root.
ready_maps() {
  local definition relative
  for definition in "$root"/data/examples/*/*.mmcr; do
    relative=${definition#"$root"/}
    printf '%s\t%s\n' "$definition" "${relative%.mmcr}.mmap"
  done
  for definition in "$root"/data/tasks/definitions/*/*.mmcr; do
    printf '%s\t%s\n' "$definition" "data/tasks/$(basename "$definition" .mmcr).mmap"
  done
}

maps=$(ready_maps)
if [ -z "$maps" ]; then
  echo "make-maps: no map definitions under $root/data" >&2
  exit 1
fi

while IFS=$'\t' read -r definition map; do
  mkdir -p "$(dirname "$output/$map")"
  "$batch" --seed "$seed" --definition "$definition" --save-map "$output/$map"
  echo "$map"
done <<< "$maps"
