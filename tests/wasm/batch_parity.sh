#!/usr/bin/env bash
# Builds the batch runner to WebAssembly and runs it under node beside the native runner on the
# same inputs: the example map with its preferences, parameters set on the command line,
# founders of all four strategies and a fixed seed; then a replay of the recorded folder. Every
# file both write (records, CSV files, the saved map, the summary) must be byte-identical. A map
# definition, which needs the XML reader the WebAssembly build lacks, must be refused clearly.
# Usage: batch_parity.sh ORNAVEL_BATCH SOURCE_FOLDER WASM_BUILD_FOLDER
# Exits 77 (skipped) when Emscripten or node is missing.
set -euo pipefail
native=$(realpath "$1")
root=$(realpath "$2")
build=$3

for tool in em++ emcmake node; do
  if ! command -v "$tool" > /dev/null; then
    echo "skipped: no $tool here (scripts/setup.sh installs emscripten and node-acorn)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$root/scripts/build-web.sh" "$build" > "$work/build.log" 2>&1; then
  cat "$work/build.log"
  exit 1
fi
wasm=("node" "$(realpath "$build/batch/ornavel-batch.js")")

example=$root/data/examples/meadow
run=(--seed 29 --map "$example/meadow.mmap" --preferences "$example/birds.mbpr"
     --set Evo.youngMean=2.5 --set ImprintProb.mutation=0.015
     --add Evo=30 --add Hatchery=30 --add Imprint=30 --add ImprintProb=30
     --record out/rec --steps 15 --save-map out/map.mmap --csv out/csv --summary out/summary.csv)
replay=(--map "$example/meadow.mmap" --preferences "$example/birds.mbpr" --replay out/rec
        --csv out/replay)

for side in native wasm; do
  mkdir -p "$work/$side/out"
  if [ "$side" = native ]; then runner=("$native"); else runner=("${wasm[@]}"); fi
  (cd "$work/$side" && "${runner[@]}" "${run[@]}" 2> /dev/null && "${runner[@]}" "${replay[@]}" 2> /dev/null)
done
diff -r "$work/native/out" "$work/wasm/out"
test -s "$work/native/out/csv/sizes.csv"
test -s "$work/native/out/replay/sizes.csv"

status=0
(cd "$work" && "${wasm[@]}" --seed 1 --definition "$example/meadow.mmcr" --steps 1) \
  > /dev/null 2> "$work/definition.err" || status=$?
if [ "$status" -ne 1 ] || ! grep -q "generates no maps from definitions" "$work/definition.err"; then
  echo "a definition under WebAssembly: status $status, said: $(cat "$work/definition.err")"
  exit 1
fi
echo "same files from the native and the WebAssembly runner"
