#!/usr/bin/env bash
# Runs a scenario's ornavel-batch command (command.txt) on a fresh copy of its input/ in an empty
# working folder and compares the out/ folder it writes with expected/, byte for byte.
# Usage: run_scenario.sh ORNAVEL_BATCH SCENARIO_FOLDER
set -euo pipefail
batch=$(realpath "$1")
scenario=$(realpath "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$scenario/input" "$work/input"
mkdir "$work/out"

command=$(grep -m1 '^ornavel-batch ' "$scenario/command.txt")
cd "$work"
# The arguments are plain words without quotes or blanks inside them.
read -r -a arguments <<< "${command#ornavel-batch }"
"$batch" "${arguments[@]}"

diff -r "$work/out" "$scenario/expected"
