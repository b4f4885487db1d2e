#!/usr/bin/env bash
# Runs the same ornavel-batch command twice in two empty folders and compares what both runs
# wrote: a fixed seed must give byte-identical record folders and CSV files.
# Usage: run_twice.sh ORNAVEL_BATCH ARGUMENTS...   (paths relative to the working folder "out/")
set -euo pipefail
batch=$(realpath "$1")
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in first second; do
  mkdir -p "$work/$run/out"
  (cd "$work/$run" && "$batch" "$@")
done
diff -r "$work/first/out" "$work/second/out"
test -n "$(ls -A "$work/first/out")"
