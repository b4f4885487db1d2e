#!/usr/bin/env bash
# Runs that save the same map and the same CSV folder at once: every run succeeds, and what is
# left is one run's whole map and one run's whole set of CSV files, with no temporary file beside
# them.
# Usage: parallel_saves.sh ORNAVEL_BATCH EXAMPLE_FOLDER
set -uo pipefail
batch=$(realpath "$1")
example=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

seeds=(1 2 3 4 5 6 7 8)

# run SEED MAP CSV-FOLDER
run() {
  timeout 120 "$batch" --seed "$1" --definition "$example/meadow.mmcr" \
    --preferences "$example/birds.mbpr" --add Evo=20 --add Imprint=20 --steps 2 \
    --save-map "$2" --csv "$3"
}

# Each run alone, for the files it must leave.
mkdir "$work/own"
for seed in "${seeds[@]}"; do
  run "$seed" "$work/own/$seed.mmap" "$work/own/$seed" || fail "seed $seed alone"
done

for round in 1 2 3; do
  pids=()
  for seed in "${seeds[@]}"; do
    run "$seed" "$work/shared.mmap" "$work/shared" &
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || fail "round $round: seed ${seeds[$i]} failed"
  done
  map=
  csv=
  for seed in "${seeds[@]}"; do
    cmp -s "$work/shared.mmap" "$work/own/$seed.mmap" && map=$seed
    diff -r "$work/shared" "$work/own/$seed" > /dev/null && csv=$seed
  done
  [ -n "$map" ] || fail "round $round: the map is none of the runs' maps"
  [ -n "$csv" ] || fail "round $round: the CSV files are no one run's set"
  leftovers=$(find "$work" -name '*.part')
  [ -z "$leftovers" ] || fail "round $round: temporary files left: $leftovers"
done

exit $((failures > 0))
